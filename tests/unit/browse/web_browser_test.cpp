#include "browse/desktop_browser.h"
#include "browse/web_browser.h"

#include "platform/process/windows_directory.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

const char kExplorer[] = "C:\\Program Files\\Internet Explorer\\IExplore.exe";
const char kNavigator[] = "C:\\Program Files\\netscape\\navigator\\program\\netscape.exe";
const char kFirefox[] = "C:\\Program Files\\Mozilla Firefox\\firefox.exe";

QString Local(const char* windowsPath) { return platform::NativePath(QLatin1String(windowsPath)); }

struct AddressCase {
  const char* text;
  bool passed;
};
void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddressTest, IsTheWholeTextWhenItEndsInADotAndOneToFourCharacters) {
  const AddressCase& c = GetParam();
  const QString text = QLatin1String(c.text);
  EXPECT_EQ(browse::BrowserAddress(text), c.passed ? text : QString());
}

INSTANTIATE_TEST_SUITE_P(Texts, BrowserAddressTest,
                         ::testing::Values(AddressCase{"example.com", true}, AddressCase{"example.info", true},
                                           AddressCase{"example.com/", true}, AddressCase{"ab.c", true},
                                           AddressCase{".a", true}, AddressCase{"my site.com", true},
                                           // Not trimmed: the blanks count as places.
                                           AddressCase{" example.com ", true}, AddressCase{"example.com  ", false},
                                           AddressCase{"example.museum", false}, AddressCase{"localhost", false},
                                           AddressCase{"abc", false}, AddressCase{"a.", false},
                                           AddressCase{".", false}, AddressCase{"", false}));

// Stands in for the desktop's browser while it lives.
class DesktopBrowserRecorder {
 public:
  explicit DesktopBrowserRecorder(bool opens = true) {
    browse::SetDesktopBrowserHandler([this, opens](const QUrl& url) {
      asked.push_back(url);
      return opens;
    });
  }
  ~DesktopBrowserRecorder() { browse::SetDesktopBrowserHandler({}); }
  DesktopBrowserRecorder(const DesktopBrowserRecorder&) = delete;
  DesktopBrowserRecorder& operator=(const DesktopBrowserRecorder&) = delete;

  std::vector<QUrl> asked;
};

// No start of these may be recorded; a start would have been by now.
void ExpectNotStarted(const std::vector<const char*>& programs) {
  for (const char* program : programs)
    EXPECT_TRUE(testsupport::WaitForStartRecords(Local(program), 1, 300ms).empty()) << program;
}

struct OrderCase {
  const char* name;
  std::vector<const char*> planted;
  const char* started;  // "" when none of them can start
};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class BrowserOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BrowserOrderTest, TheFirstBrowserPresentStartsWithTheAddressAndNoOtherIsTried) {
  const OrderCase& c = GetParam();
  for (const char* program : c.planted) testsupport::PlantStartedProgram(Local(program));
  testsupport::MessageBoxRecorder messages;
  DesktopBrowserRecorder desktop;

  browse::StartWebBrowser(QStringLiteral("example.com"));

  EXPECT_TRUE(messages.shown().empty());
  if (*c.started) {
    const auto records = testsupport::WaitForStartRecords(Local(c.started), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].style, QStringLiteral("1"));
    EXPECT_EQ(records[0].arguments, QStringList{QStringLiteral("example.com")});
    EXPECT_TRUE(desktop.asked.empty());
  } else {
    EXPECT_EQ(desktop.asked, std::vector<QUrl>{QUrl(QStringLiteral("http://example.com"))});
  }
  std::vector<const char*> others;
  for (const char* program : c.planted)
    if (QLatin1String(program) != QLatin1String(c.started)) others.push_back(program);
  ExpectNotStarted(others);
}

INSTANTIATE_TEST_SUITE_P(
    Installed, BrowserOrderTest,
    ::testing::Values(OrderCase{"AllThree", {kExplorer, kNavigator, kFirefox}, kExplorer},
                      OrderCase{"NoExplorer", {kNavigator, kFirefox}, kNavigator},
                      OrderCase{"OnlyFirefox", {kFirefox}, kFirefox},
                      OrderCase{"None", {}, ""}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// The test's own folder is known only once it runs; texts name it by this.
const QString kRoot = QStringLiteral("$ROOT");
QString Marker() { return kRoot + QStringLiteral("/marker.txt"); }

struct ArgumentsCase {
  const char* name;
  QString text;
  QStringList arguments;
};
void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }

class BrowserArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(BrowserArgumentsTest, TheTextReachesTheBrowserSplitAtBlanksAndNeverThroughAShell) {
  const ArgumentsCase& c = GetParam();
  const QString root = testsupport::TestRoot();
  QStringList expected;
  for (const QString& argument : c.arguments) expected.append(QString(argument).replace(kRoot, root));
  testsupport::PlantStartedProgram(Local(kExplorer));
  DesktopBrowserRecorder desktop;

  browse::StartWebBrowser(QString(c.text).replace(kRoot, root));

  const auto records = testsupport::WaitForStartRecords(Local(kExplorer), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].arguments, expected);
  EXPECT_TRUE(desktop.asked.empty());
  EXPECT_FALSE(QFile::exists(root + QStringLiteral("/marker.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BrowserArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"NoAddress", QStringLiteral("localhost"), {}},
        ArgumentsCase{"Blanks", QStringLiteral("my  web site.com"),
                      {QStringLiteral("my"), QStringLiteral("web"), QStringLiteral("site.com")}},
        ArgumentsCase{"ShellWords", QStringLiteral("example.com; touch ") + Marker() + QStringLiteral(" | $(touch ") +
                                        Marker() + QStringLiteral(") `touch ") + Marker() + QStringLiteral("`.txt"),
                      {QStringLiteral("example.com;"), QStringLiteral("touch"), Marker(), QStringLiteral("|"),
                       QStringLiteral("$(touch"), Marker() + QLatin1Char(')'), QStringLiteral("`touch"),
                       Marker() + QStringLiteral("`.txt")}}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

struct FallbackCase {
  const char* name;
  QString text;
  bool desktopOpens;
  std::vector<QUrl> asked;
  QString message;  // "" for none
};
void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class NoBrowserTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(NoBrowserTest, TheDesktopBrowserIsAskedOnceForAnAddressAndAFailureIsTold) {
  const FallbackCase& c = GetParam();
  testsupport::MessageBoxRecorder messages;
  DesktopBrowserRecorder desktop(c.desktopOpens);

  browse::StartWebBrowser(c.text);

  EXPECT_EQ(desktop.asked, c.asked);
  if (c.message.isEmpty()) {
    EXPECT_TRUE(messages.shown().empty());
  } else {
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, c.message);
    EXPECT_EQ(messages.shown()[0].buttons, platform::MsgBoxButtons::OK);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Rankscout"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoBrowserTest,
    ::testing::Values(
        FallbackCase{"WithScheme",
                     QStringLiteral("https://example.org/a.html"),
                     true,
                     {QUrl(QStringLiteral("https://example.org/a.html"))},
                     {}},
        FallbackCase{"DesktopRefuses",
                     QStringLiteral("example.com/"),
                     false,
                     {QUrl(QStringLiteral("http://example.com/"))},
                     QStringLiteral("No web browser could be started.")},
        FallbackCase{"NoAddress",
                     QStringLiteral("localhost"),
                     true,
                     {},
                     QStringLiteral("Type a web site such as example.com to open it in your web browser.")}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

}  // namespace

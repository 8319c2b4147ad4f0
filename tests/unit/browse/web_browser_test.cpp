/*
 * Checks the browse functions in two parameterised suites. BrowserAddress is run against a table
 * of texts, each marked as passing or not. StartWebBrowser is run against cases that give the URLs
 * the desktop should open and the message, if any, that should appear. Each StartWebBrowser case
 * records the message boxes shown, and records the URLs opened only when desktopOpens is set.
 */
#include "browse/web_browser.h"

#include "tests/support/message_box_recorder.h"
#include "tests/support/opened_urls.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct AddressCase {
  const char* text;
  bool passed;
};
// Prints the text in quotes so blank and empty cases can be told apart in test output.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddressTest, IsTheWholeTextWhenItEndsInADotAndOneToFourCharacters) {
  const AddressCase& c = GetParam();
  const QString text = QLatin1String(c.text);
  // A passing text comes back whole and unchanged; any other text gives an empty QString.
  EXPECT_EQ(browse::BrowserAddress(text), c.passed ? text : QString());
}

// The rule counts from the end of the text. " example.com " passes because ".com " is a dot and
// four places. "example.com  " fails with five places after its dot, and "example.museum" fails
// with six. ".a" passes with one place after the dot.
INSTANTIATE_TEST_SUITE_P(Texts, BrowserAddressTest,
                         ::testing::Values(AddressCase{"example.com", true}, AddressCase{"example.info", true},
                                           AddressCase{"example.com/", true}, AddressCase{"ab.c", true},
                                           AddressCase{".a", true}, AddressCase{"my site.com", true},
                                           // Not trimmed: the blanks count as places.
                                           AddressCase{" example.com ", true}, AddressCase{"example.com  ", false},
                                           AddressCase{"example.museum", false}, AddressCase{"localhost", false},
                                           AddressCase{"abc", false}, AddressCase{"a.", false},
                                           AddressCase{".", false}, AddressCase{"", false}));

struct OpenCase {
  const char* name;
  QString text;
  bool desktopOpens;  // false: the test platform's own answer, which opens nothing
  std::vector<QUrl> opened;
  QString message;  // "" for none
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class DesktopBrowserTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(DesktopBrowserTest, OpensTheAddressOnceOrTellsWhyNot) {
  const OpenCase& c = GetParam();
  testsupport::MessageBoxRecorder messages;
  std::optional<testsupport::OpenedUrls> desktop;
  // Without the recorder, the platform's own answer applies, which per the case field opens
  // nothing.
  if (c.desktopOpens) desktop.emplace();

  browse::StartWebBrowser(c.text);

  // Checked only when recording, so the DesktopCannotOpen case checks its message alone.
  if (desktop) {
    EXPECT_EQ(desktop->urls(), c.opened);
  }
  if (c.message.isEmpty()) {
    EXPECT_TRUE(messages.shown().empty());
  } else {
    // Exactly one message box, with an OK button and the program's name as its title.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, c.message);
    EXPECT_EQ(messages.shown()[0].buttons, platform::MsgBoxButtons::OK);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Rankscout"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopBrowserTest,
    ::testing::Values(
        OpenCase{"WithoutScheme", QStringLiteral("example.com"), true, {QUrl(QStringLiteral("http://example.com"))}, {}},
        OpenCase{"WithAPath", QStringLiteral("www.example.com/shop/index.html"), true,
                 {QUrl(QStringLiteral("http://www.example.com/shop/index.html"))}, {}},
        OpenCase{"WithScheme", QStringLiteral("https://example.org/a.html"), true,
                 {QUrl(QStringLiteral("https://example.org/a.html"))}, {}},
        OpenCase{"NoAddress", QStringLiteral("localhost"), true, {},
                 QStringLiteral("Type a web site such as example.com to open it in your web browser.")},
        OpenCase{"DesktopCannotOpen", QStringLiteral("example.com/"), false, {},
                 QStringLiteral("No web browser could be started.")}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

}  // namespace

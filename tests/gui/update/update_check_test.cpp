#include "platform/process/locations.h"
#include "update/update_check.h"

#include "platform/web/cookie_store.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/short_timings.h"
#include "tests/support/offer_answer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::FakeResponse;
using testsupport::RouteOf;

// The cases below are written for the build's version, 2.2.3.
TEST(OwnVersionLine, IsTheBuildVersionWithoutLeadingZeros) {
  EXPECT_EQ(update::OwnVersionLine(), "Version: 2.2.3");
}

TEST(FirstField, IsReadLikeTheFirstFieldOfACommaDelimitedRecord) {
  const struct {
    QString text;
    QString field;
  } cases[] = {
      {"Version: 2.2.4", "Version: 2.2.4"},
      {"Version: 2.2.4, build 7", "Version: 2.2.4"},
      {" \tVersion: 2.2.4\nWhat is new", "Version: 2.2.4"},
      {"Version: 2.2.4\r\nWhat is new, and more", "Version: 2.2.4"},
      {",Version: 2.2.4", ""},
      {"\nVersion: 2.2.4", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(update::FirstField(c.text), c.field) << c.text.toStdString();
}

// A shown stand-in for the main window and a program folder as the current
// directory, holding a read-only "Updater.exe" and a stale page dump; the
// process's page cache and cookie store start empty, as at a program's start.
class UpdateCheck : public ::testing::Test {
 protected:
  // First, so it puts the state back after everything else has gone.
  void SetUp() override {
    platform::EmptyCacheAndCookies();
    folder = testsupport::TestRoot() + QStringLiteral("/program folder");
    QDir().mkpath(folder);
    ASSERT_TRUE(QDir::setCurrent(folder));
    testsupport::WriteFile(QStringLiteral("Temp.txt"), "a dump left behind");
    testsupport::WriteFile(QStringLiteral("Updater.exe"), "an updater from an earlier update");
    QFile::setPermissions(QStringLiteral("Updater.exe"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    mainWindow.show();
  }

  // Runs the check; an offer is answered "No" after a moment. Whether the
  // check was still waiting, with the offer up, when it was answered goes to
  // `waitedForAnswer`; the line it returns for the status bar to `found`.
  // The update page's own limit only where a test is about it.
  platform::Timings timings = testsupport::ShortTimings();

  void RunCheck(update::UpdateSource source = update::UpdateSource::UpdateServer) {
    bool returned = false;
    testsupport::OfferAnswerer person([&](frmVersionUpdate& offer) {
      waitedForAnswer = !returned && offer.isVisible() && !offer.isModal();
    });
    found = update::RunUpdateCheck({&mainWindow, [this] { ++exits; }, folder, timings}, source).text;
    returned = true;
    offers = person.answered();
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::MessageBoxRecorder messages;
  QWidget mainWindow;
  QString folder;
  int offers = 0;
  QString found;
  bool waitedForAnswer = false;
  int exits = 0;
};

struct PageCase {
  const char* name;
  std::optional<FakeResponse> page;  // none: the update server is down
  bool offered;
  QString found;  // the status bar's line
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class UpdatePages : public UpdateCheck, public ::testing::WithParamInterface<PageCase> {};

TEST_P(UpdatePages, OfferAnotherVersionNamedByTheFirstFieldAndNothingElse) {
  const PageCase& c = GetParam();
  std::optional<testsupport::ProxyToNowhere> serverDown;
  if (c.page) {
    web.Serve(RouteOf(platform::UpdatePageAddress()),
              FakeResponse(*c.page).WithHeader("Set-Cookie", "seen=1; Max-Age=600"));
  } else {
    serverDown.emplace();
  }

  RunCheck();

  EXPECT_EQ(offers, c.offered ? 1 : 0);
  EXPECT_EQ(found, c.found);
  if (c.offered) {
    EXPECT_TRUE(waitedForAnswer);
    // The offer comes after the cache and cookies were emptied.
    EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
    EXPECT_TRUE(platform::CookieStore().Cookies().isEmpty());
  }
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(mainWindow.isVisible());
  // A connection closed unanswered is asked again by the network stack itself.
  const std::vector<QString> requested = web.RequestedUrls();
  EXPECT_EQ(requested.empty(), !c.page);
  EXPECT_THAT(requested, ::testing::Each(platform::UpdatePageAddress()));
  EXPECT_FALSE(QFile::exists(folder + "/Temp.txt"));
  EXPECT_TRUE(QFile::permissions(folder + "/Updater.exe") & QFileDevice::WriteOwner);
  EXPECT_EQ(testsupport::FileContents(folder + "/Updater.exe"), "an updater from an earlier update");
}

const QString kUpToDate = QStringLiteral("Rankscout 2.2.3 is up to date.");
const QString kUnreachable = QStringLiteral("Could not check for updates: the update server could not be reached.");
const QString kNoVersion = QStringLiteral("Could not check for updates: the update server did not name a version.");

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdatePages,
    ::testing::Values(
        PageCase{"OwnVersion", FakeResponse::Page("<p>Version: 2.2.3</p><p>Rankscout is up to date.</p>"), false,
                 kUpToDate},
        PageCase{"HigherVersion", FakeResponse::Page("<p>Version: 2.2.4</p><p>What is new</p>"), true,
                 "Rankscout 2.2.4 is available."},
        PageCase{"LowerVersion", FakeResponse::Page("<p>Version: 2.2.2</p>"), true, "Rankscout 2.2.2 is available."},
        PageCase{"OwnVersionWithMoreFields", FakeResponse::Page("<p>Version: 2.2.3, build 7</p>"), false, kUpToDate},
        PageCase{"AnotherVersionWithMoreFields", FakeResponse::Page("<p>Version: 2.2.4, build 7</p>"), true,
                 "Rankscout 2.2.4 is available."},
        PageCase{"FifteenCharactersAreCompared", FakeResponse::Page("<p>Version: 2.2.10</p>"), true,
                 "Rankscout 2.2.10 is available."},
        PageCase{"SixteenCharactersAreNoVersion", FakeResponse::Page("<p>Version: 2.10.10</p>"), false, kNoVersion},
        PageCase{"NotFoundPage", FakeResponse::Status(404, "Not Found", "Not Found"), false, kNoVersion},
        PageCase{"AProxysBadGatewayPage",
                 FakeResponse::Status(502, "Bad Gateway", "<h1>502 Bad Gateway</h1><p>No connection.</p>"), false,
                 kUnreachable},
        PageCase{"AProxysGatewayTimeoutPage", FakeResponse::Status(504, "Gateway Timeout", "Gateway Timeout"), false,
                 kUnreachable},
        PageCase{"ServerErrorPage", FakeResponse::Status(500, "Internal Server Error", "Server Error"), false,
                 kNoVersion},
        PageCase{"ServerErrorWithStatus200", FakeResponse::Page("Server Error"), false, kNoVersion},
        PageCase{"AVersionLineOnAnErrorPage", FakeResponse::Status(503, "Service Unavailable", "Version: 2.2.4"), false,
                 kNoVersion},
        PageCase{"AnErrorPagesFirstSentence",
                 FakeResponse::Status(503, "Service Unavailable", "<p>The server is down for maintenance.</p>"), false,
                 kNoVersion},
        PageCase{"LowerCaseVersionWord", FakeResponse::Page("<p>version: 2.2.4</p>"), false, kNoVersion},
        PageCase{"TwoNumbers", FakeResponse::Page("<p>Version: 2.2</p>"), false, kNoVersion},
        PageCase{"NumbersAndAWord", FakeResponse::Page("<p>Version: 2.2.4 beta</p>"), false, kNoVersion},
        PageCase{"NotWholeNumbers", FakeResponse::Page("<p>Version: 2.2.x</p>"), false, kNoVersion},
        PageCase{"AnEmptyPage", FakeResponse::Page(""), false, kNoVersion},
        PageCase{"AConnectionClosedUnanswered", FakeResponse::Closed(), false, kUnreachable},
        PageCase{"AServerThatIsDown", std::nullopt, false, kUnreachable}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateCheck, AProgramFolderThatTakesNoDumpStillGetsTheOffer) {
  const QString readOnly = testsupport::ReadOnlyFolder(folder);
  ASSERT_TRUE(QDir::setCurrent(readOnly));
  web.Serve(RouteOf(platform::UpdatePageAddress()), FakeResponse::Page("<p>Version: 2.2.4</p>"));

  RunCheck();

  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(waitedForAnswer);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(QFile::exists(readOnly + "/Temp.txt"));
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Help > Update asks the server again: what an earlier check read is never the answer.
TEST_F(UpdateCheck, EachCheckReadsTheServersAnswerOfItsOwn) {
  const QString route = RouteOf(platform::UpdatePageAddress());
  const struct {
    FakeResponse answer;
    const char* found;
  } checks[] = {
      {FakeResponse::Page("<p>" + update::OwnVersionLine().toUtf8() + "</p>"), "Rankscout 2.2.3 is up to date."},
      {FakeResponse::Status(503, "Service Unavailable", "<p>Version: 2.2.4</p>"),
       "Could not check for updates: the update server did not name a version."},
      {FakeResponse::Page("<p>Version: 2.2.4</p>"), "Rankscout 2.2.4 is available."},
  };
  for (const auto& check : checks) {
    web.Serve(route, check.answer);
    RunCheck();
    EXPECT_EQ(found, check.found);
  }
  EXPECT_GE(web.RequestedUrls().size(), 3u);  // one request a check at least
}

TEST_F(UpdateCheck, AStalledPageIsGivenUpAfterItsLimitWithWhatArrived) {
  const QByteArray page = "<p>Version: 2.2.4</p><p>never arrives</p>";
  web.Serve(RouteOf(platform::UpdatePageAddress()),
            FakeResponse::Stalled(page, page.indexOf("<p>never")));
  QElapsedTimer clock;
  clock.start();

  timings = {};  // the program's own limit
  RunCheck();

  EXPECT_GT(clock.elapsed(), std::chrono::milliseconds(timings.updatePageLimit).count());
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(found, "Rankscout 2.2.4 is available.");
  EXPECT_TRUE(messages.shown().empty());
}

// A build for a system package leaves updates to the package manager and says
// so; a build from source, the same check otherwise, offers the page's version.
TEST_F(UpdateCheck, APackageBuildNeitherAsksTheUpdateServerNorOffers) {
  web.Serve(RouteOf(platform::UpdatePageAddress()), FakeResponse::Page("<p>Version: 2.2.4</p>"));
  for (const bool packageBuild : {false, true}) {
    SCOPED_TRACE(packageBuild ? "package build" : "build from source");
    web.ClearRequests();

    RunCheck(packageBuild ? update::UpdateSource::SystemPackages : update::UpdateSource::UpdateServer);

    EXPECT_EQ(offers, packageBuild ? 0 : 1);
    EXPECT_EQ(web.RequestedUrls().empty(), packageBuild);
    EXPECT_EQ(found, packageBuild ? "Updates come with the system's packages." : "Rankscout 2.2.4 is available.");
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(messages.shown().empty());
  }
}

}  // namespace

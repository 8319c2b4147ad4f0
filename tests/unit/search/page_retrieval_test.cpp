#include "platform/web/connected_state.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "platform/web/cookie_store.h"
#include "search/page_retrieval.h"
#include "search/search_state.h"
#include "search/search_view.h"
#include "search/url_cache_purge.h"
#include "tests/support/fake_search_view.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/search_state_guard.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;

class FetchAndScanPageTest : public ::testing::Test {
 protected:
  // First, so it puts the state back after everything else has gone.
  testsupport::SearchStateGuard searchState;
  void SetUp() override {
    programFolder = testsupport::EnterProgramFolder();
    SetSearchView(&view);
    WebSite = "www.site.example";
    RankingPages.clear();
    EngineIndex = 5;
    PageCounter = 1;
    PageStep = 10;
  }
  // Fetches `url` and returns how long the call took, in ms.
  qint64 Fetch(const QString& url) {
    PageUrl = url;
    QElapsedTimer clock;
    clock.start();
    FetchAndScanPage();
    return clock.elapsed();
  }

  bool TempFileLeft() const { return QFile::exists(programFolder + "/Temp.txt"); }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::FakeSearchView view;
  QString programFolder;
};

struct ScanCase {
  const char* name;
  QByteArray page;
  QString webSite;
  bool found;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanOfALoadedPage : public FetchAndScanPageTest,
                          public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanOfALoadedPage, FindsTheSiteInThePageTextRegardlessOfCase) {
  const ScanCase& c = GetParam();
  web.Serve("www.engine.test/search", FakeResponse::Page(c.page));
  WebSite = c.webSite;
  RankingPages = "1";
  PageCounter = 21;  // page 3 with a step of 10
  Fetch("http://www.engine.test/search?q=rank");
  EXPECT_EQ(RankingPages, c.found ? "1,3" : "1");
  EXPECT_FALSE(TempFileLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOfALoadedPage,
    ::testing::Values(
        ScanCase{"CapitalsTypedSmallShown", "<p>Visit www.site.example today</p>", "WWW.SITE.EXAMPLE", true},
        ScanCase{"SmallTypedCapitalsShown", "<p>VISIT WWW.SITE.EXAMPLE</p>", "www.site.example", true},
        ScanCase{"ThreeTimesCountsOnce",
                 "<p>www.site.example</p><p>www.site.example</p><p>WWW.Site.Example</p>",
                 "www.site.example", true},
        ScanCase{"SplitByInlineMarkupStillText", "<p>www.<b>site</b>.example</p>", "www.site.example", true},
        ScanCase{"LongerThanThePageNeverFound", "<p>site</p>", "site.example and a great deal more", false},
        ScanCase{"OnlyInMarkupIsNotText",
                 "<a href=\"http://www.site.example/\">a link</a><script>'www.site.example'</script>",
                 "www.site.example", false},
        ScanCase{"LettersThatGrowInCapitals", "<p>WWW.STRASSE.EXAMPLE</p>",
                 QString::fromUtf8("www.straße.example"), true},
        ScanCase{"AccentsAreNotIgnored", "<p>www.cafe.example</p>", QString::fromUtf8("www.café.example"),
                 false},
        ScanCase{"AccentedCapitals", "<p>www.CAF\xC3\x89.example</p>", QString::fromUtf8("www.café.example"),
                 true},
        ScanCase{"BlanksCountAsTyped", "<p>www.site.example</p>", "www. site.example", false},
        ScanCase{"AnEmptyPageHoldsNothing", "", "www.site.example", false}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(FetchAndScanPageTest, EachPageLeavesNoDumpNoCacheNoCookiesAndNoDocument) {
  web.Serve("www.engine.test/search",
            FakeResponse::Page("<p>www.site.example</p>").WithHeader("Set-Cookie", "id=1; Max-Age=600"));
  Fetch("http://www.engine.test/search?q=a");
  EXPECT_EQ(RankingPages, "1");
  EXPECT_FALSE(TempFileLeft());
  EXPECT_EQ(PageDocument, nullptr);
  EXPECT_EQ(TempFileName, "Temp.txt");
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
  EXPECT_TRUE(platform::CookieStore().Cookies().isEmpty());
}

TEST_F(FetchAndScanPageTest, AStalledPageIsUsedAfterJustOverFiveSecondsWithItsFirstHalf) {
  const QByteArray page = "<p>first half www.site.example</p><p>second half</p>";
  web.Serve("stall.test/results", FakeResponse::Stalled(page, page.indexOf("<p>second")));
  const qint64 took = Fetch("http://stall.test/results");
  EXPECT_GT(took, 5000);
  EXPECT_EQ(RankingPages, "1");
  EXPECT_EQ(EngineIndex, 5);
  EXPECT_FALSE(TempFileLeft());
}

TEST_F(FetchAndScanPageTest, ASlowPageIsWaitedForToItsEnd) {
  web.Serve("slow.test/results",
            FakeResponse::Slow("<p>first</p><p>second</p><p>third</p><p>www.site.example</p>", 4, 300));
  const qint64 took = Fetch("http://slow.test/results");
  EXPECT_EQ(RankingPages, "1");
  EXPECT_GE(took, 1200);
  EXPECT_LT(took, 5000);
}

TEST_F(FetchAndScanPageTest, ASiteOnlyInTheMissingSecondHalfIsNotFound) {
  const QByteArray page = "<p>first half</p><p>second half www.site.example</p>";
  web.Serve("stall.test/results", FakeResponse::Stalled(page, page.indexOf("<p>second")));
  Fetch("http://stall.test/results");
  EXPECT_EQ(RankingPages, "");
}

TEST_F(FetchAndScanPageTest, AnUnreachableEngineAddsNoWait) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  qunsetenv("http_proxy");
  EXPECT_LT(Fetch(QStringLiteral("http://127.0.0.1:%1/search?q=a").arg(closedPort)), 5000);
  EXPECT_EQ(RankingPages, "");
  EXPECT_FALSE(TempFileLeft());
}

TEST_F(FetchAndScanPageTest, ClosingTheResultsWindowEndsTheWaitAndThePageIsStillScanned) {
  const QByteArray page = "<p>www.site.example</p><p>never arrives</p>";
  web.Serve("stall.test/results", FakeResponse::Stalled(page, page.indexOf("<p>never")));
  QTimer::singleShot(300, [this] { view.shown = false; });
  const qint64 took = Fetch("http://stall.test/results");
  EXPECT_EQ(EngineIndex, kCancelledEngineIndex);
  EXPECT_LT(took, 5000);
  EXPECT_EQ(RankingPages, "1");
  EXPECT_FALSE(TempFileLeft());
  EXPECT_EQ(web.requests().size(), 1u);
}

TEST_F(FetchAndScanPageTest, APageThatCompletesAtOnceIsNotWaitedFor) {
  platform::SetOnline(false);
  bool eventsRan = false;
  QTimer::singleShot(0, [&] { eventsRan = true; });
  Fetch("http://www.engine.test/search?q=a");
  EXPECT_FALSE(eventsRan);
  EXPECT_TRUE(web.requests().empty());
  platform::SetOnline(true);
}

TEST_F(FetchAndScanPageTest, AReadOnlyProgramFolderStillGivesTheRightRanking) {
  const QString folder = testsupport::ReadOnlyFolder(programFolder);
  ASSERT_TRUE(QDir::setCurrent(folder));
  ASSERT_FALSE(SavePageText("Temp.txt", "probe"));
  web.Serve("www.engine.test/search", FakeResponse::Page("<p>WWW.SITE.EXAMPLE</p>"));
  Fetch("http://www.engine.test/search?q=a");
  EXPECT_EQ(RankingPages, "1");
  EXPECT_FALSE(QFile::exists(folder + "/Temp.txt"));
  QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A hostile engine: what it sends, and what the page must give.
struct HostileCase {
  const char* name;
  FakeResponse (*response)();  // made when the case runs: some are large
  bool found;
  const char* reason;  // the page's outcome; empty when it was read
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class AHostileEngine : public FetchAndScanPageTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(AHostileEngine, GivesItsPageResultLeavesNothingBehindAndTheRunGoesOn) {
  const HostileCase& c = GetParam();
  web.Serve("hostile.test/*", c.response());
  web.Serve("hostile.test/loop", FakeResponse::Redirect("http://hostile.test/loop"));
  web.Serve("www.engine.test/search", FakeResponse::Page("<p>www.site.example</p>"));
  PageCounter = 1;
  Fetch("http://hostile.test/search?q=a");
  EXPECT_EQ(RankingPages, c.found ? "1" : "");
  ASSERT_EQ(PageOutcomes.size(), 1u);
  const QString reason = PageOutcomes[0].reason;
  if (*c.reason == '\0') EXPECT_EQ(reason, "");
  else EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();

  // Nothing of the page is held any more: no reply, no cache buffer, no dump.
  EXPECT_EQ(platform::NetworkAccess().findChildren<QNetworkReply*>(), QList<QNetworkReply*>());
  EXPECT_EQ(platform::UrlDiskCache().PendingEntries(), 0);
  EXPECT_EQ(PageDocument, nullptr);
  EXPECT_FALSE(TempFileLeft());

  PageCounter = 11;
  Fetch("http://www.engine.test/search?q=next");
  EXPECT_EQ(RankingPages, c.found ? "1,2" : "2");
}

const QByteArray kSitePage = "<p>www.site.example</p>";
constexpr qint64 kMiB = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Behaviours, AHostileEngine,
    ::testing::Values(
        // The network library stops inflating past its own bound and passes on no text.
        HostileCase{"GzipBomb", [] { return FakeResponse::Bomb("gzip", kSitePage, 256 * kMiB); }, false,
                    "error: page could not be decompressed"},
        HostileCase{"DeflateBomb", [] { return FakeResponse::Bomb("deflate", kSitePage, 256 * kMiB); },
                    false, "error: page could not be decompressed"},
        HostileCase{"AGigabyteBody", [] { return FakeResponse::Flood(kSitePage, 1024 * kMiB); }, true,
                    "error: page larger than 16 MiB"},
        HostileCase{"EndlessChunkedBody", [] { return FakeResponse::Endless(kSitePage); }, true,
                    "error: page larger than 16 MiB"},
        HostileCase{"TwelveMegabytesThenSilence",
                    [] {
                      FakeResponse r = FakeResponse::Flood(kSitePage, 24 * kMiB);
                      r.stallAfter = 12 * kMiB;
                      return r;
                    },
                    true, "no answer in 5 s"},
        HostileCase{"ATrickleOfABytePerStep",
                    [] { return FakeResponse::Trickle(kSitePage + QByteArray(400, 'x'), 20); }, true,
                    "no answer in 5 s"},
        HostileCase{"SilenceAfterTheRequest", [] { return FakeResponse::Silent(); }, false,
                    "no answer in 5 s"},
        // The network library shows nothing of an answer before its head is whole.
        HostileCase{"AnEndlessHead", [] { return FakeResponse::HugeHead(-1, kSitePage); }, false,
                    "no answer in 5 s"},
        HostileCase{"ResetUnanswered", [] { return FakeResponse::Closed(); }, false, "connection lost"},
        HostileCase{"RedirectLoop", [] { return FakeResponse::Redirect("http://hostile.test/loop"); },
                    false, "too many redirects"},
        // A redirect away from the web is not followed: the answer is the redirect.
        HostileCase{"RedirectToAFile", [] { return FakeResponse::Redirect("file:///etc/hostname"); },
                    false, "HTTP 302"},
        HostileCase{"RedirectToFtp",
                    [] { return FakeResponse::Redirect("ftp://ftp.hostile.test/www.site.example"); }, false,
                    "HTTP 302"},
        HostileCase{"RedirectToData",
                    [] { return FakeResponse::Redirect("data:text/html,<p>www.site.example</p>"); }, false,
                    "HTTP 302"},
        HostileCase{"AHundredThousandNestedTags",
                    [] { return FakeResponse::Page(QByteArray("<div>").repeated(100'000) + kSitePage); },
                    true, ""},
        HostileCase{"NulAfterATag",
                    [] { return FakeResponse::Page(QByteArray("<p>\0</p>", 8) + kSitePage); }, true, ""},
        HostileCase{"InvalidUtf8AroundTheSite",
                    [] { return FakeResponse::Page("\xFF\xFE<p>\xC3www.site.example\x80</p>\xE2\x82"); },
                    true, ""},
        HostileCase{"ABogusCharset",
                    [] { return FakeResponse::Page(kSitePage, "text/html; charset=x-no-such-charset"); },
                    true, ""},
        HostileCase{"Utf16WithoutAMark",
                    [] {
                      const QString text = QString::fromLatin1(kSitePage);
                      return FakeResponse::Page(
                          QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
                          "text/html; charset=utf-16le");
                    },
                    true, ""},
        HostileCase{"ABinaryBody",
                    [] { return FakeResponse::Page("\x89PNG\r\n\x1A\nwww.site.example", "image/png"); },
                    false, ""},
        HostileCase{"AFifteenMegabyteLine",
                    [] { return FakeResponse::Page("<p>" + QByteArray(15 * kMiB, 'a') + " www.site.example</p>"); },
                    true, ""},
        HostileCase{"TenMegabytesOfEntities",
                    [] { return FakeResponse::Page("<p>" + QByteArray("&amp;").repeated(2 * kMiB) + "</p>" + kSitePage); },
                    true, ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(SavePageText, WritesTheTextInTheLocalesEncodingAndEmptiesAnOldFile) {
  const QString file = testsupport::TestRoot() + "/dump.txt";
  testsupport::ScopedLocale restoreLocale;
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ASSERT_TRUE(SavePageText(file, "a much longer old text"));
  ASSERT_TRUE(SavePageText(file, QString::fromUtf8("café €")));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("caf\xC3\xA9 \xE2\x82\xAC"));
  in.close();

  // A code page without these letters gets "?" for them.
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(SavePageText(file, QString::fromUtf8("café €")));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("caf? ?"));
}

TEST(CurrentPageNumber, IsOnePlusTheStepsTakenInItsShortestForm) {
  testsupport::SearchStateGuard searchState;
  const struct {
    double counter;
    std::int16_t step;
    const char* number;
  } cases[] = {{1, 10, "1"}, {11, 10, "2"}, {91, 10, "10"}, {3, 1, "3"},
               {6, 10, "1.5"}, {1, 0, ""}};
  for (const auto& c : cases) {
    PageCounter = c.counter;
    PageStep = c.step;
    EXPECT_EQ(CurrentPageNumber(), c.number) << c.counter << "/" << c.step;
  }
  // The same numbers from the values given, whatever the state holds.
  PageCounter = 51;
  PageStep = 5;
  for (const auto& c : cases) EXPECT_EQ(PageNumber(c.counter, c.step), c.number) << c.counter << "/" << c.step;
}

TEST(HoldsWebSite, ComparesTheTextsInCapitalsAndReadsNoSharedState) {
  testsupport::SearchStateGuard searchState;
  WebSite = "www.elsewhere.example";
  EXPECT_TRUE(HoldsWebSite("1. WWW.Site.Example/shoes", "www.site.example"));
  EXPECT_TRUE(HoldsWebSite(QString::fromUtf8("www.STRASSE.example"), QString::fromUtf8("www.straße.example")));
  EXPECT_FALSE(HoldsWebSite("www.elsewhere.example", "www.site.example"));
  EXPECT_FALSE(HoldsWebSite("", ""));
  EXPECT_TRUE(RankingPages.isEmpty());
}

}  // namespace

/*
 * Drives whole ranking runs against a fake web, reached through a proxy. Each test checks that
 * every page is fetched, waited for within the page limit and scanned for the web site. It also
 * checks that the page leaves nothing behind: no Temp.txt dump in the program folder, no cache
 * entries, no cookies and no open replies. The fixture builds a RunRequest, runs a RankingRun with
 * a RunRecorder as listener and returns the elapsed time. The recorder's onPage hook looks at the
 * shared state when a later page is about to be asked for. Parameterised suites cover how a loaded
 * page is scanned and how hostile servers are handled. Standalone tests cover SavePageText,
 * PageNumber and HoldsWebSite.
 */
#include "platform/process/locations.h"
#include "platform/web/connected_state.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "platform/web/cookie_store.h"
#include "search/engine_definition.h"
#include "search/page_retrieval.h"
#include "search/ranking_run.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_recorder.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/short_timings.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;

// An engine on `host` that asks "/search?q=" and the words for each page.
EngineDefinition EngineOn(std::string_view host) {
  // Each page's address is the literal "/search?q=" followed by the words joined in the Plus form.
  // The 10 is the counter step, the value PageNumber divides by.
  return {"Engine", 10, LastPage::StepTimesPagesPlusStep, host, {Text("/search?q="), SearchWordsAs(Words::Plus)}};
}

// Runs of a few engines, each page fetched and scanned the way the desktop
// program does it (the shared cache and cookies, purged after each page),
// against the fake web.
class PageRetrieval : public ::testing::Test {
 protected:
  // Each test starts in a fresh program folder, which is where DumpLeft looks for Temp.txt.
  void SetUp() override { programFolder = testsupport::EnterProgramFolder(); }

  // Runs `engines`, one after another, for "rank scout" and `pagesToSearch`
  // (0: one page each); how long it took, in ms.
  qint64 Run(std::vector<EngineDefinition> engines, double pagesToSearch = 0) {
    // The old run goes first, because its request points into `definitions`, which the next line
    // replaces.
    run.reset();
    definitions = std::move(engines);
    RunRequest request{webSite, pagesToSearch, {}};
    // The request keeps `&engine`, a pointer into `definitions`, so that vector must not change
    // while `run` lives.
    for (const EngineDefinition& engine : definitions) request.engines.push_back({"Engine", &engine, "rank scout"});
    // pageLimit is read here, so a test must set it before calling Run.
    run.emplace(std::move(request), DesktopRunOptions({.pageLimit = pageLimit}));
    QElapsedTimer clock;
    clock.start();
    // Run returns only when the run has ended, so the elapsed time spans every page and engine.
    run->Run(&recorder);
    return clock.elapsed();
  }

  // at() throws for an engine index past the results.
  const EngineResult& Result(std::size_t engine = 0) const { return run->results().at(engine); }
  QStringList Found(std::size_t engine = 0) const { return Result(engine).pagesFound; }
  bool DumpLeft() const { return QFile::exists(programFolder + "/Temp.txt"); }

  testsupport::FakeWeb web;
  // Declared after `web` because it is built from it; members start in declaration order.
  testsupport::ProxyThrough proxy{web};
  testsupport::RunRecorder recorder;
  QString webSite = "www.site.example";
  // The program's own page limit; the tests that only need some limit to pass take a short one.
  std::chrono::milliseconds pageLimit = platform::Timings{}.pageLimit;
  QString programFolder;
  std::vector<EngineDefinition> definitions;  // of the last run
  // Declared after `definitions`, so it is destroyed before the engines its request points to.
  std::optional<RankingRun> run;
};

struct ScanCase {
  const char* name;
  QByteArray page;
  QString webSite;
  bool found;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanOfALoadedPage : public PageRetrieval, public ::testing::WithParamInterface<ScanCase> {};

// However many times the site appears, the page number "1" is listed once. The page counts as read
// even when the site is not found.
TEST_P(ScanOfALoadedPage, FindsTheSiteInThePageTextRegardlessOfCase) {
  const ScanCase& c = GetParam();
  web.Serve("www.engine.test/search", FakeResponse::Page(c.page));
  webSite = c.webSite;
  Run({EngineOn("www.engine.test")});
  EXPECT_EQ(Found(), c.found ? QStringList{"1"} : QStringList{});
  ASSERT_EQ(Result().outcomes.size(), 1u);
  EXPECT_TRUE(Result().outcomes[0].Read());
  EXPECT_FALSE(DumpLeft());
}

// The cases show what counts. Capitals are matched in both directions, with "ß" matching "SS".
// Inline tags do not break the text. Links and script content are not text. Accents and blanks
// must match as typed.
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

// With 1 as pagesToSearch this engine asks two pages, so the hook sees the gap between page 1 and
// page 2.
TEST_F(PageRetrieval, EachPageLeavesNoDumpNoCacheAndNoCookies) {
  web.Serve("www.engine.test/search",
            FakeResponse::Page("<p>www.site.example</p>").WithHeader("Set-Cookie", "id=1; Max-Age=600"));
  // What the first page left when the second is about to be asked for.
  bool cacheBetween = true, cookiesBetween = true, dumpBetween = true;
  recorder.onPage = [&](const testsupport::RunRecorder::Page& page) {
    // The hook fires as page 2 is about to be asked, once page 1 is done.
    if (page.page != 2) return;
    cacheBetween = !platform::UrlDiskCache().EntryFiles().isEmpty();
    cookiesBetween = !platform::CookieStore().Cookies().isEmpty();
    dumpBetween = DumpLeft();
  };
  Run({EngineOn("www.engine.test")}, 1);
  EXPECT_EQ(Found(), (QStringList{"1", "2"}));
  EXPECT_FALSE(cacheBetween);
  EXPECT_FALSE(cookiesBetween);
  EXPECT_FALSE(dumpBetween);
  // The second page was loaded afresh, without the cookie the first one set.
  ASSERT_EQ(web.requests().size(), 2u);
  // The cookie page 1 set was not sent back with page 2.
  EXPECT_EQ(web.requests()[1].Header("Cookie"), QByteArray());
  EXPECT_FALSE(DumpLeft());
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
  EXPECT_TRUE(platform::CookieStore().Cookies().isEmpty());
  // No reply is left as a child of the shared network access manager.
  EXPECT_EQ(platform::NetworkAccess().findChildren<QNetworkReply*>(), QList<QNetworkReply*>());
}

// The first engine's page may be kept for an hour and sets a cookie for an
// hour; the second engine asks the same address: it must reach the server
// afresh, without the cookie, as nothing of the first page is held anywhere.
TEST_F(PageRetrieval, NothingOfAPageIsHeldInMemoryForTheNext) {
  // Both the cache header and the cookie would let page 1 be reused for an hour if either were
  // kept.
  web.Serve("www.engine.test/search", FakeResponse::Page("<p>www.site.example</p>")
                                          .WithHeader("Cache-Control", "max-age=3600")
                                          .WithHeader("Set-Cookie", "id=1; Max-Age=3600"));
  // Optional, so a hook that never fires fails the comparison with 0 below.
  std::optional<qsizetype> heldBetween;
  recorder.onPage = [&](const testsupport::RunRecorder::Page& page) {
    // Engine 1's page being asked means engine 0's page is finished.
    if (page.engine == 1) heldBetween = platform::UrlDiskCache().HeldEntries();
  };
  Run({EngineOn("www.engine.test"), EngineOn("www.engine.test")});
  EXPECT_EQ(Found(1), QStringList{"1"});
  EXPECT_EQ(heldBetween, 0);
  // Two requests show that the second engine reached the server itself, not a cached copy.
  ASSERT_EQ(web.requests().size(), 2u);
  EXPECT_EQ(web.requests().back().Header("Cookie"), QByteArray());
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
  EXPECT_TRUE(QDir(platform::CookieStore().folder()).entryList(QDir::Files).isEmpty());
}

// The server sends the page up to the second paragraph, then goes silent. After the default limit
// the part that arrived is scanned, and the site in it is found.
TEST_F(PageRetrieval, AStalledPageIsUsedAfterJustOverFiveSecondsWithItsFirstHalf) {
  const QByteArray page = "<p>first half www.site.example</p><p>second half</p>";
  web.Serve("stall.test/search", FakeResponse::Stalled(page, page.indexOf("<p>second")));
  const qint64 took = Run({EngineOn("stall.test")});
  EXPECT_GT(took, 5000);
  EXPECT_EQ(Found(), QStringList{"1"});
  ASSERT_EQ(Result().outcomes.size(), 1u);
  EXPECT_EQ(Result().outcomes[0].reason, "no answer in 5 s");
  // A page out of time is no cancellation: the engine finishes and the run ends as usual.
  EXPECT_EQ(recorder.finished, std::vector<std::size_t>{0});
  // The timeout is kept as the page's reason only; engine 0 is reported finished and the run ends
  // as Finished.
  EXPECT_EQ(recorder.end, RunEnd::Finished);
  EXPECT_FALSE(DumpLeft());
}

// Four 300 ms steps take at least 1200 ms. A page still arriving is not cut off: it ends well
// under the 5 s limit.
TEST_F(PageRetrieval, ASlowPageIsWaitedForToItsEnd) {
  web.Serve("slow.test/search",
            FakeResponse::Slow("<p>first</p><p>second</p><p>third</p><p>www.site.example</p>", 4, 300));
  const qint64 took = Run({EngineOn("slow.test")});
  EXPECT_EQ(Found(), QStringList{"1"});
  EXPECT_GE(took, 1200);
  EXPECT_LT(took, 5000);
}

TEST_F(PageRetrieval, ASiteOnlyInTheMissingSecondHalfIsNotFound) {
  // Any limit serves here, so the short one keeps the test quick.
  pageLimit = testsupport::ShortTimings().pageLimit;
  const QByteArray page = "<p>first half</p><p>second half www.site.example</p>";
  web.Serve("stall.test/search", FakeResponse::Stalled(page, page.indexOf("<p>second")));
  Run({EngineOn("stall.test")});
  // Text that never arrived is not scanned, so the site in the second half stays unfound.
  EXPECT_EQ(Found(), QStringList{});
}

TEST_F(PageRetrieval, AnUnreachableEngineAddsNoWait) {
  // A port nothing listens on, so the connection is refused at once.
  const std::string deadHost = "127.0.0.1:" + std::to_string(testsupport::DeadPort());
  // Unset, so the request goes to the dead port directly rather than through the proxy.
  qunsetenv("http_proxy");
  EXPECT_LT(Run({EngineOn(deadHost)}), 5000);
  EXPECT_EQ(Found(), QStringList{});
  ASSERT_EQ(Result().outcomes.size(), 1u);
  EXPECT_EQ(Result().outcomes[0].reason, "connection refused");
  EXPECT_FALSE(DumpLeft());
}

// The cancel comes 300 ms into a stalled page. The wait ends early, and the half that arrived is
// still scanned and found.
TEST_F(PageRetrieval, CancellingEndsTheWaitAndThePageIsStillScanned) {
  const QByteArray page = "<p>www.site.example</p><p>never arrives</p>";
  web.Serve("stall.test/search", FakeResponse::Stalled(page, page.indexOf("<p>never")));
  QObject scope;  // the timer goes with the test, fired or not
  QTimer::singleShot(300, &scope, [this] { run->Cancel(); });
  const qint64 took = Run({EngineOn("stall.test")}, 1);
  EXPECT_LT(took, 5000);
  EXPECT_EQ(Found(), QStringList{"1"});
  ASSERT_EQ(Result().outcomes.size(), 1u);
  EXPECT_EQ(Result().outcomes[0].reason, kStoppedReason);
  EXPECT_FALSE(DumpLeft());
  // No second page, and the listener hears of no engine finishing.
  EXPECT_EQ(web.requests().size(), 1u);
  EXPECT_EQ(recorder.pages.size(), 1u);
  EXPECT_TRUE(recorder.finished.empty());
  EXPECT_EQ(recorder.end, RunEnd::Cancelled);
}

TEST_F(PageRetrieval, APageThatCompletesAtOnceIsNotWaitedFor) {
  // Offline, the load fails without any request being sent.
  platform::SetOnline(false);
  QObject scope;
  bool eventsRan = false;
  // This would run only if the run entered the event loop; eventsRan staying false shows a page
  // that is already complete is not waited for.
  QTimer::singleShot(0, &scope, [&] { eventsRan = true; });
  Run({EngineOn("www.engine.test")});
  // Online again before the checks, so a failing ASSERT below does not leave later tests offline.
  platform::SetOnline(true);
  EXPECT_FALSE(eventsRan);
  EXPECT_TRUE(web.requests().empty());
  ASSERT_EQ(Result().outcomes.size(), 1u);
  EXPECT_EQ(Result().outcomes[0].reason, "offline");
}

TEST_F(PageRetrieval, AReadOnlyProgramFolderStillGivesTheRightRanking) {
  const QString folder = testsupport::ReadOnlyFolder(programFolder);
  ASSERT_TRUE(QDir::setCurrent(folder));
  // The probe shows the dump cannot be written in this folder.
  ASSERT_FALSE(SavePageText("Temp.txt", "probe"));
  web.Serve("www.engine.test/search", FakeResponse::Page("<p>WWW.SITE.EXAMPLE</p>"));
  Run({EngineOn("www.engine.test")});
  EXPECT_EQ(Found(), QStringList{"1"});
  EXPECT_FALSE(QFile::exists(folder + "/Temp.txt"));
  // Gives the owner back read, write and search rights on programFolder.
  QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A hostile engine: what it sends, and what the page must give.
struct HostileCase {
  const char* name;
  // A factory rather than a value, so the large responses are built only when their case runs.
  FakeResponse (*response)();  // made when the case runs: some are large
  bool found;
  const char* reason;  // the page's outcome; empty when it was read
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class AHostileEngine : public PageRetrieval, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(AHostileEngine, GivesItsPageResultLeavesNothingBehindAndTheRunGoesOn) {
  // The hostile engine runs first, so any trouble it leaves must not reach the normal engine after
  // it.
  const HostileCase& c = GetParam();
  pageLimit = testsupport::ShortTimings().pageLimit;
  // Every path on the hostile host gets the case's response.
  web.Serve("hostile.test/*", c.response());
  // "/loop" redirects to itself, so RedirectLoop's first redirect leads into an endless chain.
  web.Serve("hostile.test/loop", FakeResponse::Redirect("http://hostile.test/loop"));
  web.Serve("www.engine.test/search", FakeResponse::Page("<p>www.site.example</p>"));
  // Nothing of the hostile page is held once the next engine's page is asked
  // for: no reply, no cache buffer, no dump.
  std::optional<qsizetype> repliesLeft, pendingLeft;
  bool dumpLeft = true;
  recorder.onPage = [&](const testsupport::RunRecorder::Page& page) {
    // Engine 1's page being asked means the hostile page is over; this is the moment to count what
    // it left behind.
    if (page.engine != 1) return;
    repliesLeft = platform::NetworkAccess().findChildren<QNetworkReply*>().size();
    pendingLeft = platform::UrlDiskCache().PendingEntries();
    dumpLeft = DumpLeft();
  };
  Run({EngineOn("hostile.test"), EngineOn("www.engine.test")});
  EXPECT_EQ(Found(0), c.found ? QStringList{"1"} : QStringList{});
  ASSERT_EQ(Result(0).outcomes.size(), 1u);
  const QString reason = Result(0).outcomes[0].reason;
  // An empty expected reason means the page was read. Otherwise only the start is compared, since
  // a reason may go on after it.
  if (*c.reason == '\0') EXPECT_EQ(reason, "");
  else EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();

  EXPECT_EQ(repliesLeft, 0);
  EXPECT_EQ(pendingLeft, 0);
  EXPECT_FALSE(dumpLeft);

  // The engine after the hostile one still finds its page, and both engines are reported finished.
  EXPECT_EQ(Found(1), QStringList{"1"});
  EXPECT_EQ(recorder.finished, (std::vector<std::size_t>{0, 1}));
  EXPECT_FALSE(DumpLeft());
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
                      // 24 MiB are offered, but the stall comes after 12 MiB, under the 16 MiB
                      // bound. The page therefore ends on the timeout, not on its size.
                      FakeResponse r = FakeResponse::Flood(kSitePage, 24 * kMiB);
                      r.stallAfter = 12 * kMiB;
                      return r;
                    },
                    true, "no answer in 1.5 s"},
        HostileCase{"ATrickleOfABytePerStep",
                    [] { return FakeResponse::Trickle(kSitePage + QByteArray(400, 'x'), 20); }, true,
                    "no answer in 1.5 s"},
        HostileCase{"SilenceAfterTheRequest", [] { return FakeResponse::Silent(); }, false,
                    "no answer in 1.5 s"},
        // The network library shows nothing of an answer before its head is whole.
        HostileCase{"AnEndlessHead", [] { return FakeResponse::HugeHead(-1, kSitePage); }, false,
                    "no answer in 1.5 s"},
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
                      // UTF-16LE bytes with no byte-order mark, two bytes per character:
                      // text.size() * 2.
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

// The old, longer text is written first. The second file holding only the new bytes shows that the
// old content is dropped.
TEST(SavePageText, WritesTheTextInTheLocalesEncodingAndEmptiesAnOldFile) {
  const QString file = testsupport::TestRoot() + "/dump.txt";
  // Restores the process locale when the test ends, whatever setlocale did.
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

// The number is 1 + (counter − 1) / step: counter 11 with step 10 gives 2, and 91 gives 10.
// Counter 6 gives 1.5, shown without trailing zeros. Step 0 gives an empty text.
TEST(PageNumber, IsOnePlusTheStepsTakenInItsShortestForm) {
  const struct {
    double counter;
    std::int16_t step;
    const char* number;
  } cases[] = {{1, 10, "1"}, {11, 10, "2"}, {91, 10, "10"}, {3, 1, "3"},
               {6, 10, "1.5"}, {1, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(PageNumber(c.counter, c.step), c.number) << c.counter << "/" << c.step;
}

TEST(HoldsWebSite, ComparesTheTextsInCapitals) {
  EXPECT_TRUE(HoldsWebSite("1. WWW.Site.Example/shoes", "www.site.example"));
  // In capitals "straße" becomes "STRASSE", so it matches the spelled-out form.
  EXPECT_TRUE(HoldsWebSite(QString::fromUtf8("www.STRASSE.example"), QString::fromUtf8("www.straße.example")));
  EXPECT_FALSE(HoldsWebSite("www.elsewhere.example", "www.site.example"));
  // An empty site is not held, even by an empty text.
  EXPECT_FALSE(HoldsWebSite("", ""));
}

}  // namespace

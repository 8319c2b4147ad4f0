/*
 * Tests RankingRun from request to screen. The fixture ticks three boxes and serves each engine's
 * pages from a fake web reached through a proxy. RunIntoGrid builds a request with RequestOf,
 * attaches a ResultsGridWriter and a fake display to the run, and runs it. Tests then read back
 * cells, warnings, progress, end texts and the URLs the fake web saw. Cancel and Stop come from
 * timers that the fake web's request hook starts, and RunIntoGrid lets a test install that hook
 * before Run. Other tests drive RankingRun directly with a RunRecorder to check start and finish
 * order with several engines at once, the capping of huge page counts, and pages that fail before
 * any request.
 */
#include "platform/process/locations.h"
#include "platform/web/connected_state.h"
#include "search/engine_boxes.h"
#include "search/engine_definition.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_recorder.h"
#include "tests/support/short_timings.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;
using testsupport::RunRecorder;

// Three engines in boxes 3, 7 and 12: ten results a page, one a page, and one
// that is never there.
std::vector<EngineDefinition> TestCatalogue() {
  // Each entry gives a caption, a step, a last-page rule, a host and address parts. With a pages
  // value of 2, each engine gets three pages. Alpha's Offset runs 0, 10, 20, Beta's Number runs 1,
  // 2, 3, and Gamma's Counter runs 1, 11, 21, as the expected URLs in the first test show.
  return {
      {"Alpha", 10, LastPage::StepTimesPagesPlusStep, "alpha.test",
       {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}},
      {"Beta", 1, LastPage::StepTimesPagesPlusStep, "beta.test",
       {Text("/find/"), SearchWordsAs(Words::Dash), Text("/"), PageValue(Page::Number)}},
      {"Gamma", 10, LastPage::StepTimesPagesPlusStep, "gamma.test",
       {Text("/q?w="), SearchWordsAs(Words::Pct20), Text("&p="), PageValue(Page::Counter)}},
  };
}

// The desktop's way to the pages: one after another, through the shared
// access, each page's text dumped beside the program and removed again.
RunOptions DesktopOptions() { return DesktopRunOptions(testsupport::ShortTimings()); }

// Box b is written to grid row b + 1, so Alpha, Beta and Gamma land in rows 4, 8 and 13.
class RankingRunAgainstTheFakeWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    programFolder = testsupport::EnterProgramFolder();
    // Words, site and a pages value of 2, which gives each engine three pages. The boxes start
    // empty, and only 3, 7 and 12 get captions and ticks.
    inputs = {"rank scout", "www.site.example", 2, {}};
    inputs.boxes.captions[3] = "Alpha";
    inputs.boxes.captions[7] = "Beta";
    inputs.boxes.captions[12] = "Gamma";
    inputs.boxes.ticked[3] = inputs.boxes.ticked[7] = inputs.boxes.ticked[12] = true;

    // Alpha lists the site on pages 1 and 3 and Beta only on page 2, so the expected rankings are
    // "1,3" and "2".
    web.Serve("alpha.test/search?q=rank+scout&start=0", FakeResponse::Page(kHit));
    web.Serve("alpha.test/search?q=rank+scout&start=10", FakeResponse::Page(kMiss));
    // Two hits on one page still add page 3 to Alpha's ranking only once.
    web.Serve("alpha.test/search?q=rank+scout&start=20", FakeResponse::Page(kHit + kHit));
    web.Serve("beta.test/find/rank-scout/1", FakeResponse::Page(kMiss));
    web.Serve("beta.test/find/rank-scout/2", FakeResponse::Page(kHit));
    web.Serve("beta.test/find/rank-scout/3", FakeResponse::Page(kMiss));
    // The wildcard answers every Gamma address by closing the connection, so Gamma reads no page
    // at all.
    web.Serve("gamma.test/*", FakeResponse::Closed());
  }

  // Runs what `inputs` ask into the grid, as the desktop program does.
  void RunIntoGrid(const std::function<void(RankingRun&)>& whileRunning = {}) {
    // The hook is called after the writer is attached but before Run. A handler it installs can
    // therefore capture the run and is in place for the first request.
    RankingRun run(RequestOf(inputs, catalogue), DesktopOptions());
    ResultsGridWriter writer(run, display, inputs.boxes.captions);
    if (whileRunning) whileRunning(run);
    run.Run(&writer);
    // Cleared on each call, so the loop in the page-end test sees only the outcomes of its latest
    // run.
    outcomes.clear();
    for (const EngineResult& result : run.results()) outcomes.push_back(result.outcomes);
  }

  // The hit has the site in capitals inside markup, so a ranking for it shows that the match
  // ignores case and tags.
  const QByteArray kHit = "<p>1. <b>WWW.SITE.EXAMPLE</b> - the site</p>";
  const QByteArray kMiss = "<p>1. www.other.example</p>";
  std::vector<EngineDefinition> catalogue = TestCatalogue();
  SearchInputs inputs;
  testsupport::FakeWeb web;
  // Declared after web, so the proxy is built after the fake web and destroyed before it.
  testsupport::ProxyThrough proxy{web};
  testsupport::FakeResultsDisplay display;
  std::vector<std::vector<PageOutcome>> outcomes;  // per engine of the last run
  QString programFolder;
};

// Column 0 holds the caption, 1 the ranking, 2 the words and 3 the site. Gamma's row still gets
// its caption and site even though none of its pages was read.
TEST_F(RankingRunAgainstTheFakeWeb, TheGridShowsThePagesOnWhichEachEngineListsTheSite) {
  RunIntoGrid();
  EXPECT_EQ(display.Cell(4, 0), "Alpha");
  EXPECT_EQ(display.Cell(4, 1), "1,3");
  EXPECT_EQ(display.Cell(4, 2), "rank scout");
  EXPECT_EQ(display.Cell(4, 3), "www.site.example");
  EXPECT_EQ(display.Cell(8, 1), "2");
  EXPECT_EQ(display.Cell(13, 0), "Gamma");
  EXPECT_EQ(display.Cell(13, 1), "");
  EXPECT_EQ(display.Cell(13, 3), "www.site.example");
  EXPECT_FALSE(QFile::exists(programFolder + "/Temp.txt"));

  // Gamma closed every connection: that is no "not found".
  EXPECT_EQ(display.Cell(4, kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(display.Cell(8, kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(display.Cell(13, kCheckedColumn), QString::fromUtf8("0 of 3 pages — connection lost"));
  EXPECT_EQ(display.Warning(4, kCheckedColumn), "");
  EXPECT_EQ(display.Warning(13, kCheckedColumn),
            "page 1: connection lost\npage 2: connection lost\npage 3: connection lost");
  // The end text counts Alpha and Beta as found. Gamma, whose pages all failed, counts as not
  // fully checked rather than not found.
  ASSERT_EQ(display.ends().size(), 1u);
  EXPECT_TRUE(display.ends()[0].endsWith(
      QString::fromUtf8("— found on 2 engines, not found on 0, not fully checked 1")))
      << display.ends()[0].toStdString();
  // There is one progress entry per page: three engines times three pages. Entry 4 is Beta's
  // second page, reported after four of the nine pages are done.
  ASSERT_EQ(display.progress().size(), 9u);
  EXPECT_EQ(display.progress()[4].text, QString::fromUtf8("Checking Beta: page 2 of 3 — engine 2 of 3"));
  EXPECT_EQ(display.progress()[4].pagesDone, 4);
  EXPECT_EQ(display.progress()[4].pagesTotal, 9);

  // The order shows one page after another and one engine after another. Gamma's Counter starts at
  // 1 and moves by its step of 10.
  EXPECT_EQ(web.RequestedUrlsWithoutResends(), (std::vector<QString>{
                                                   "http://alpha.test/search?q=rank+scout&start=0",
                                                   "http://alpha.test/search?q=rank+scout&start=10",
                                                   "http://alpha.test/search?q=rank+scout&start=20",
                                                   "http://beta.test/find/rank-scout/1",
                                                   "http://beta.test/find/rank-scout/2",
                                                   "http://beta.test/find/rank-scout/3",
                                                   "http://gamma.test/q?w=rank%20scout&p=1",
                                                   "http://gamma.test/q?w=rank%20scout&p=11",
                                                   "http://gamma.test/q?w=rank%20scout&p=21",
                                                 }));
}

// The stalled page delivers the site's text and then holds back the rest, so without the cancel
// the page would wait out its timeout.
TEST_F(RankingRunAgainstTheFakeWeb, CancellingDuringAStalledPageEndsTheRunAndWritesNothingMore) {
  const QByteArray page = "<p>www.site.example</p><p>the rest never comes</p>";
  web.Serve("beta.test/find/rank-scout/2", FakeResponse::Stalled(page, page.indexOf("<p>the rest")));
  QObject scope;  // the timer goes with the test
  // The hook cancels 300 ms after Beta's page 2 is requested, while that page is still stalled.
  RunIntoGrid([&](RankingRun& run) {
    web.OnRequest([&](const testsupport::FakeRequest& request) {
      if (request.url.endsWith("/find/rank-scout/2")) QTimer::singleShot(300, &scope, [&run] { run.Cancel(); });
    });
  });
  ASSERT_FALSE(web.requests().empty());
  EXPECT_EQ(web.requests().back().url, "http://beta.test/find/rank-scout/2");
  // The page was still recorded as stopped; Beta's row and everything after it stay unwritten.
  ASSERT_EQ(outcomes[1].size(), 2u);
  EXPECT_EQ(outcomes[1][1].reason, kStoppedReason);
  ASSERT_FALSE(display.writes().empty());
  // Beta's caption at column 0 is the last write. Its ranking stays empty although the delivered
  // part named the site, Gamma is never reached, Alpha keeps "1,3", and no end text appears.
  EXPECT_EQ(display.writes().back().row, 8);
  EXPECT_EQ(display.writes().back().col, 0);
  EXPECT_EQ(display.Cell(8, 1), "");
  EXPECT_EQ(display.Cell(13, 0), "");
  EXPECT_EQ(display.Cell(4, 1), "1,3");
  EXPECT_TRUE(display.ends().empty());
  EXPECT_FALSE(QFile::exists(programFolder + "/Temp.txt"));
}

// Unlike Cancel, Stop lets the writer fill the row of the engine in progress. Beta read only page
// 1 before the silent page 2, so its row reports one of three pages with the stop as reason, and
// the end text begins "Stopped after".
TEST_F(RankingRunAgainstTheFakeWeb, StoppingKeepsTheRowOfTheEngineInProgressAndSaysSo) {
  web.Serve("beta.test/find/rank-scout/2", FakeResponse::Silent());
  QObject scope;
  RunIntoGrid([&](RankingRun& run) {
    web.OnRequest([&](const testsupport::FakeRequest& request) {
      if (request.url.endsWith("/find/rank-scout/2")) QTimer::singleShot(100, &scope, [&run] { run.Stop(); });
    });
  });
  EXPECT_EQ(web.requests().back().url, "http://beta.test/find/rank-scout/2");
  EXPECT_EQ(display.Cell(8, 1), "");
  EXPECT_EQ(display.Cell(8, kCheckedColumn), QString::fromUtf8("1 of 3 pages — stopped"));
  EXPECT_EQ(display.Cell(13, 0), "");  // the run never got past Beta
  ASSERT_EQ(display.ends().size(), 1u);
  EXPECT_TRUE(display.ends()[0].startsWith("Stopped after")) << display.ends()[0].toStdString();
}

// Each case runs one engine for one page. It swaps in a catalogue, a response and network
// settings, then checks the recorded reason, the ranking cell and the checked column. Error
// statuses give no ranking even when their body names the site. A page that stalls or is cut after
// the site keeps ranking "1" but still counts as unchecked.
TEST_F(RankingRunAgainstTheFakeWeb, EachWayAPageEndsIsRecordedAndAnErrorPageIsNoRanking) {
  const QByteArray hit = "<p>WWW.SITE.EXAMPLE</p>";
  const QByteArray tail = "<p>and the rest of the page</p>";
  // A loopback address on the port DeadPort gives, which the "refused port" case expects to refuse
  // connections.
  const QString deadHost = QStringLiteral("127.0.0.1:%1").arg(testsupport::DeadPort());
  // Every loop.test address redirects back into loop.test, so a request there ends only on the
  // redirect limit.
  web.Serve("loop.test/*", FakeResponse::Redirect("http://loop.test/again"));

  const struct {
    const char* what;
    FakeResponse response;
    QString host;  // the engine's host when not alpha.test
    bool direct = false;  // past the proxy
    bool offline = false;
    // An empty reason means the page completed. An empty ranking means the site must not be
    // reported.
    const char* reason = "";
    const char* ranking = "";
  } cases[] = {
      {"complete", FakeResponse::Page(hit), {}, false, false, "", "1"},
      {"404 echoing the site", FakeResponse::Status(404, "Not Found", hit), {}, false, false, "HTTP 404"},
      {"500 echoing the site", FakeResponse::Status(500, "Internal Server Error", hit), {}, false, false,
       "HTTP 500"},
      {"a proxy's 502", FakeResponse::Status(502, "Bad Gateway", hit), {}, false, false, "HTTP 502"},
      {"silent", FakeResponse::Silent(), {}, false, false, "no answer in 1.5 s"},
      {"stalls after the site", FakeResponse::Stalled(hit + tail, hit.size()), {}, false, false,
       "no answer in 1.5 s", "1"},
      {"cut after the site", FakeResponse::Cut(hit + tail, hit.size()), {}, false, false, "connection lost",
       "1"},
      {"closes at once", FakeResponse::Closed(), {}, false, false, "connection lost"},
      {"redirect loop", {}, QStringLiteral("loop.test"), false, false, "too many redirects"},
      {"refused port", {}, deadHost, true, false, "connection refused"},
      {"unknown host", {}, QStringLiteral("nohost.invalid"), true, false, "host not found"},
      {"offline", FakeResponse::Page(hit), {}, false, true, "offline"},
  };
  // Only Alpha, in box 3 and row 4, stays ticked, and a pages value of 0 gives it exactly one
  // page.
  inputs.boxes.ticked[7] = inputs.boxes.ticked[12] = false;
  inputs.pagesToSearch = 0;
  for (const auto& c : cases) {
    const std::string host = c.host.isEmpty() ? std::string("alpha.test") : c.host.toStdString();
    // Each case gets a fresh one-engine catalogue with its own host and the fixed path "/search",
    // which is the address served on the next line for alpha.test.
    catalogue = {{"Alpha", 10, LastPage::StepTimesPagesPlusStep, host, {Text("/search")}}};
    web.Serve("alpha.test/search", c.response);
    // Direct cases clear http_proxy so the request goes to the refused port or unknown host itself
    // rather than to the fake web. The end of the loop body sets it again.
    if (c.direct) qunsetenv("http_proxy");
    // Only the offline case turns the platform offline, and the line after the loop sets it online
    // again.
    platform::SetOnline(!c.offline);
    RunIntoGrid();
    const QString reason = QString::fromUtf8(c.reason);
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    ASSERT_EQ(outcomes[0].size(), 1u) << c.what;
    EXPECT_EQ(outcomes[0][0].reason, reason) << c.what;
    EXPECT_EQ(display.Cell(4, 1), c.ranking) << c.what;
    // With no reason the page counts as checked, written in the singular as "1 of 1 page".
    EXPECT_EQ(display.Cell(4, kCheckedColumn),
              reason.isEmpty() ? QStringLiteral("1 of 1 page") : QString::fromUtf8("0 of 1 page — ") + reason)
        << c.what;
    EXPECT_EQ(display.Warning(4, kCheckedColumn), reason.isEmpty() ? QString() : "page 1: " + reason) << c.what;
    if (c.direct) qputenv("http_proxy", web.ProxyUrl().toLatin1());
  }
  platform::SetOnline(true);
}

// Engines asked by name, each with the same words.
RunRequest Named(const std::vector<const EngineDefinition*>& engines, double pages = 0) {
  RunRequest request{"www.site.example", pages, {}};
  for (const EngineDefinition* engine : engines)
    request.engines.push_back({QString::fromUtf8(engine->caption.data(), qsizetype(engine->caption.size())), engine,
                               "rank scout"});
  return request;
}

TEST(RankingRunAtOnce, EnginesRunSideBySideButNeverTwoOfOneHostAndOneAtATimeInRequestOrder) {
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  // The slow host answers after 300 ms; the others at once.
  web.Serve("slow.test/*", FakeResponse::Slow("<p>slow</p>", 2, 150));
  web.Serve("fast.test/*", FakeResponse::Page("<p>fast</p>"));
  web.Serve("quick.test/*", FakeResponse::Page("<p>quick</p>"));
  const EngineDefinition slow{"Slow", 10, LastPage::SinglePage, "slow.test", {Text("/a")}};
  const EngineDefinition slowToo{"Slow Too", 10, LastPage::SinglePage, "slow.test", {Text("/b")}};
  const EngineDefinition fast{"Fast", 10, LastPage::SinglePage, "fast.test", {Text("/")}};
  const EngineDefinition quick{"Quick", 10, LastPage::SinglePage, "quick.test", {Text("/")}};

  {
    SCOPED_TRACE("one at a time: exactly the request's order");
    // With one engine at a time, each engine starts only after the previous one has finished, so
    // both lists follow the request order.
    RankingRun run(Named({&slow, &slowToo, &fast, &quick}), {1, platform::PageAccess::Fresh, {}});
    RunRecorder recorder;
    run.Run(&recorder);
    EXPECT_EQ(recorder.started, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(recorder.finished, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(recorder.end, RunEnd::Finished);
  }
  {
    SCOPED_TRACE("side by side: the slow host's second engine waits for its first, the others pass it");
    // With four at once, Slow, Fast and Quick start together. Slow Too shares slow.test with Slow,
    // so it starts only after Slow is done. Fast and Quick finish first in either order, then
    // Slow, then Slow Too.
    RankingRun run(Named({&slow, &slowToo, &fast, &quick}), {4, platform::PageAccess::Fresh, {}});
    RunRecorder recorder;
    run.Run(&recorder);
    EXPECT_EQ(recorder.started, (std::vector<std::size_t>{0, 2, 3, 1}));
    ASSERT_EQ(recorder.finished.size(), 4u);
    EXPECT_EQ(std::set<std::size_t>(recorder.finished.begin(), recorder.finished.begin() + 2),
              (std::set<std::size_t>{2, 3}));
    EXPECT_EQ(recorder.finished[2], 0u);
    EXPECT_EQ(recorder.finished[3], 1u);
    // All four engines count as finished, and NoPageRead is false because pages did arrive.
    EXPECT_EQ(run.EnginesFinished(), 4);
    EXPECT_FALSE(run.NoPageRead());
  }
}

// Every pages value here is past the countable cap, so each engine's asked count and the run's
// total are the same for all three values. The counts exist right after construction, before any
// Run.
TEST(RankingRunCounts, APagesValuePastWhatCanBeCountedIsCappedSoNoCountOverflows) {
  const std::vector<EngineDefinition> catalogue = TestCatalogue();
  for (const double pages : {1e300, std::numeric_limits<double>::infinity(), kMostPagesToSearch + 1}) {
    RunRequest request{"www.site.example", pages, {}};
    for (const EngineDefinition& engine : catalogue) request.engines.push_back({"", &engine, "w"});
    const RankingRun run(request, {});
    // Steps 10, 1 and 10 alike: one page more than the countable value.
    for (const EngineResult& result : run.results()) EXPECT_EQ(result.asked, 1'000'000'000'001LL) << pages;
    EXPECT_EQ(run.PagesTotal(), 3'000'000'000'003LL) << pages;
  }
  // NaN and negative pages values give no page passes at all.
  EXPECT_EQ(PagePasses(catalogue[0], CountablePages(std::nan(""))), 0);
  EXPECT_EQ(PagePasses(catalogue[0], CountablePages(-1e300)), 0);
}

// A pages value of 1 makes each engine ask for two pages, and both fail with "not a web address".
TEST(RankingRunAtOnce, PagesThatFailAtOnceAreNotWaitedFor) {
  // No host: every address fails before any request, so each page is
  // complete as soon as it is asked for.
  const EngineDefinition nowhere{"Nowhere", 10, LastPage::StepTimesPagesPlusStep, "", {Text("/search")}};
  RankingRun run(Named({&nowhere, &nowhere}, 1), {8, platform::PageAccess::Fresh, {}});
  QObject scope;  // the timer goes with the test, fired or not
  bool eventsRan = false;
  // A zero-delay timer fires only once the event loop runs. eventsRan staying false therefore
  // shows that Run finished without waiting on events.
  QTimer::singleShot(0, &scope, [&] { eventsRan = true; });
  run.Run();
  EXPECT_FALSE(eventsRan);
  for (const EngineResult& result : run.results()) {
    EXPECT_TRUE(result.finished);
    ASSERT_EQ(result.outcomes.size(), 2u);
    EXPECT_EQ(result.outcomes[1].reason, "error: not a web address");
  }
  // NoPageRead is true because every page failed.
  EXPECT_TRUE(run.NoPageRead());
}

}  // namespace

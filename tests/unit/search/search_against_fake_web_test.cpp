/*
 * Runs the global-state search, RunRankingSearch with FetchAndScanPage, against the same fake web
 * and engines as the RankingRun tests. Inputs go both into a FakeSearchView and into the shared
 * SearchWords, WebSite and PagesToSearch. Results are read from the view and from the shared
 * EngineIndex and PageOutcomes. Expectations match the RankingRun ones, except that hiding the
 * view ends the run and a silent page is reported after 5 s.
 */
#include "platform/web/connected_state.h"
#include "search/engine_definition.h"
#include "search/page_retrieval.h"
#include "search/search_run.h"
#include "search/search_state.h"
#include "tests/support/fake_search_view.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/search_state_guard.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;

// Three engines in boxes 3, 7 and 12: ten results a page, one a page, and one
// that is never there.
std::vector<EngineDefinition> TestCatalogue() {
  // Alpha's Offset, Beta's Number and Gamma's Counter give the three address series the grid test
  // expects.
  return {
      {"Alpha", 10, LastPage::StepTimesPagesPlusStep, "alpha.test",
       {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}},
      {"Beta", 1, LastPage::StepTimesPagesPlusStep, "beta.test",
       {Text("/find/"), SearchWordsAs(Words::Dash), Text("/"), PageValue(Page::Number)}},
      {"Gamma", 10, LastPage::StepTimesPagesPlusStep, "gamma.test",
       {Text("/q?w="), SearchWordsAs(Words::Pct20), Text("&p="), PageValue(Page::Counter)}},
  };
}

class SearchAgainstTheFakeWeb : public ::testing::Test {
 protected:
  // First, so it puts the state back after everything else has gone.
  testsupport::SearchStateGuard searchState;
  // Captions and ticks go in boxes 3, 7 and 12, whose grid rows are 4, 8 and 13.
  void SetUp() override {
    programFolder = testsupport::EnterProgramFolder();
    view.captions[3] = "Alpha";
    view.captions[7] = "Beta";
    view.captions[12] = "Gamma";
    view.ticked[3] = view.ticked[7] = view.ticked[12] = true;
    // The chained assignments give the view and the shared state the same words and site. A
    // PagesToSearch of 2 gives three pages per engine.
    view.searchWords = SearchWords = "rank scout";
    view.webSite = WebSite = "www.site.example";
    PagesToSearch = 2;

    const QByteArray hit = "<p>1. <b>WWW.SITE.EXAMPLE</b> - the site</p>";
    const QByteArray miss = "<p>1. www.other.example</p>";
    // Alpha hits on its first and third pages and Beta on its second, giving rankings "1,3" and
    // "2". Gamma's connections all close.
    web.Serve("alpha.test/search?q=rank+scout&start=0", FakeResponse::Page(hit));
    web.Serve("alpha.test/search?q=rank+scout&start=10", FakeResponse::Page(miss));
    web.Serve("alpha.test/search?q=rank+scout&start=20", FakeResponse::Page(hit + hit));
    web.Serve("beta.test/find/rank-scout/1", FakeResponse::Page(miss));
    web.Serve("beta.test/find/rank-scout/2", FakeResponse::Page(hit));
    web.Serve("beta.test/find/rank-scout/3", FakeResponse::Page(miss));
    web.Serve("gamma.test/*", FakeResponse::Closed());
  }

  // The catalogue is passed on each call, so a test that replaces the member runs with the new
  // engines.
  void Run() { RunRankingSearch(catalogue, FetchAndScanPage); }

  std::vector<EngineDefinition> catalogue = TestCatalogue();
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::FakeSearchView view;
  QString programFolder;
};

// Gamma's row keeps its caption and site but no ranking, and its checked column reports the lost
// connections.
TEST_F(SearchAgainstTheFakeWeb, TheGridShowsThePagesOnWhichEachEngineListsTheSite) {
  Run();
  EXPECT_EQ(view.Cell(4, 0), "Alpha");
  EXPECT_EQ(view.Cell(4, 1), "1,3");
  EXPECT_EQ(view.Cell(4, 2), "rank scout");
  EXPECT_EQ(view.Cell(4, 3), "www.site.example");
  EXPECT_EQ(view.Cell(8, 1), "2");
  EXPECT_EQ(view.Cell(13, 0), "Gamma");
  EXPECT_EQ(view.Cell(13, 1), "");
  EXPECT_EQ(view.Cell(13, 3), "www.site.example");
  EXPECT_FALSE(QFile::exists(programFolder + "/Temp.txt"));

  // Gamma closed every connection: that is no "not found".
  EXPECT_EQ(view.Cell(4, kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(view.Cell(8, kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(view.Cell(13, kCheckedColumn), QString::fromUtf8("0 of 3 pages — connection lost"));
  EXPECT_EQ(view.Warning(4, kCheckedColumn), "");
  EXPECT_EQ(view.Warning(13, kCheckedColumn),
            "page 1: connection lost\npage 2: connection lost\npage 3: connection lost");
  ASSERT_EQ(view.ends().size(), 1u);
  EXPECT_TRUE(view.ends()[0].endsWith(
      QString::fromUtf8("— found on 2 engines, not found on 0, not fully checked 1")))
      << view.ends()[0].toStdString();
  // There is one progress entry per page. Entry 4 is Beta's second page, after four of nine pages
  // are done.
  ASSERT_EQ(view.progress().size(), 9u);
  EXPECT_EQ(view.progress()[4].text, QString::fromUtf8("Checking Beta: page 2 of 3 — engine 2 of 3"));
  EXPECT_EQ(view.progress()[4].pagesDone, 4);
  EXPECT_EQ(view.progress()[4].pagesTotal, 9);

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

// Hiding the view 300 ms after Beta's stalled page is requested ends the run and leaves
// EngineIndex at kCancelledEngineIndex.
TEST_F(SearchAgainstTheFakeWeb, ClosingTheResultsWindowDuringAStalledPageEndsTheRun) {
  const QByteArray page = "<p>www.site.example</p><p>the rest never comes</p>";
  web.Serve("beta.test/find/rank-scout/2", FakeResponse::Stalled(page, page.indexOf("<p>the rest")));
  // The handler sees every request, but only Beta's page 2 starts the timer.
  web.OnRequest([this](const testsupport::FakeRequest& request) {
    if (request.url.endsWith("/find/rank-scout/2"))
      QTimer::singleShot(300, [this] { view.shown = false; });
  });
  Run();
  EXPECT_EQ(EngineIndex, kCancelledEngineIndex);
  ASSERT_FALSE(web.requests().empty());
  EXPECT_EQ(web.requests().back().url, "http://beta.test/find/rank-scout/2");
  // Beta's row and everything after it stay unwritten.
  ASSERT_FALSE(view.writes().empty());
  // Beta's caption is the last write. Its ranking, Gamma's row and the rest stay unwritten, while
  // Alpha keeps "1,3".
  EXPECT_EQ(view.writes().back().row, 8);
  EXPECT_EQ(view.writes().back().col, 0);
  EXPECT_EQ(view.Cell(8, 1), "");
  EXPECT_EQ(view.Cell(13, 0), "");
  EXPECT_EQ(view.Cell(4, 1), "1,3");
  EXPECT_FALSE(QFile::exists(programFolder + "/Temp.txt"));
}

// The case table mirrors the RankingRun one, except that the wait here is 5 s and outcomes come
// from the shared PageOutcomes.
TEST_F(SearchAgainstTheFakeWeb, EachWayAPageEndsIsRecordedAndAnErrorPageIsNoRanking) {
  const QByteArray hit = "<p>WWW.SITE.EXAMPLE</p>";
  const QByteArray tail = "<p>and the rest of the page</p>";
  const QString deadHost = QStringLiteral("127.0.0.1:%1").arg(testsupport::DeadPort());
  web.Serve("loop.test/*", FakeResponse::Redirect("http://loop.test/again"));

  const struct {
    const char* what;
    FakeResponse response;
    QString host;  // the engine's host when not alpha.test
    bool direct = false;  // past the proxy
    bool offline = false;
    const char* reason = "";
    const char* ranking = "";
  } cases[] = {
      {"complete", FakeResponse::Page(hit), {}, false, false, "", "1"},
      {"404 echoing the site", FakeResponse::Status(404, "Not Found", hit), {}, false, false, "HTTP 404"},
      {"500 echoing the site", FakeResponse::Status(500, "Internal Server Error", hit), {}, false, false,
       "HTTP 500"},
      {"a proxy's 502", FakeResponse::Status(502, "Bad Gateway", hit), {}, false, false, "HTTP 502"},
      {"silent", FakeResponse::Silent(), {}, false, false, "no answer in 5 s"},
      {"stalls after the site", FakeResponse::Stalled(hit + tail, hit.size()), {}, false, false,
       "no answer in 5 s", "1"},
      {"cut after the site", FakeResponse::Cut(hit + tail, hit.size()), {}, false, false, "connection lost",
       "1"},
      {"closes at once", FakeResponse::Closed(), {}, false, false, "connection lost"},
      {"redirect loop", {}, QStringLiteral("loop.test"), false, false, "too many redirects"},
      {"refused port", {}, deadHost, true, false, "connection refused"},
      {"unknown host", {}, QStringLiteral("nohost.invalid"), true, false, "host not found"},
      {"offline", FakeResponse::Page(hit), {}, false, true, "offline"},
  };
  // Only Alpha stays ticked, and a pages value of 0 gives it exactly one page.
  view.ticked[7] = view.ticked[12] = false;
  PagesToSearch = 0;
  for (const auto& c : cases) {
    const std::string host = c.host.isEmpty() ? std::string("alpha.test") : c.host.toStdString();
    catalogue = {{"Alpha", 10, LastPage::StepTimesPagesPlusStep, host, {Text("/search")}}};
    web.Serve("alpha.test/search", c.response);
    // Direct cases clear http_proxy so the request reaches the refused port or unknown host
    // itself. The end of the loop body sets it again.
    if (c.direct) qunsetenv("http_proxy");
    platform::SetOnline(!c.offline);
    Run();
    const QString reason = QString::fromUtf8(c.reason);
    // PageOutcomes holds the single page of the single engine.
    ASSERT_EQ(PageOutcomes.size(), 1u) << c.what;
    EXPECT_EQ(PageOutcomes[0].reason, reason) << c.what;
    EXPECT_EQ(view.Cell(4, 1), c.ranking) << c.what;
    EXPECT_EQ(view.Cell(4, kCheckedColumn),
              reason.isEmpty() ? QStringLiteral("1 of 1 page") : QString::fromUtf8("0 of 1 page — ") + reason)
        << c.what;
    EXPECT_EQ(view.Warning(4, kCheckedColumn), reason.isEmpty() ? QString() : "page 1: " + reason) << c.what;
    if (c.direct) qputenv("http_proxy", web.ProxyUrl().toLatin1());
  }
  // Sets the platform online again after the offline case.
  platform::SetOnline(true);
}

}  // namespace

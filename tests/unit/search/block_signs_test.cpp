/*
 * Checks how a fetched page is judged blocked and how a run reports it. BlockReason is given a
 * page's visible text and its raw HTML. A sign's phrase counts only in a short page with fewer
 * links than a results page has, and almost no text over a script bundle counts as needing
 * JavaScript. RetryAfterWait turns a Retry-After value into a wait. The fixture tests run a
 * RankingRun for one engine through FakeWeb and read the engine's Checked cell. They show block
 * fixtures ending as their reason, a 429 as rate limited, and a CLI-like run waiting out a short
 * Retry-After at most once per host, unless it is stopped during the wait.
 */
#include "search/block_signs.h"
#include "search/engine_boxes.h"
#include "search/page_outcome.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/short_timings.h"
#include "tests/support/test_environment.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using namespace std::chrono_literals;
using testsupport::FakeResponse;

// The fixture folder path is fixed at compile time; a missing file is read as empty, which the run
// test asserts against.
QByteArray Fixture(const char* name) {
  return testsupport::FileContents(QStringLiteral(RANKSCOUT_SEARCH_FIXTURES "/blocks/") + name);
}

TEST(BlockSigns, EveryPhraseOfEverySignInAShortPageGivesItsReason) {
  for (const BlockSign& sign : BlockSigns()) {
    for (const char* phrase : sign.phrases) {
      // Upper case, as a heading might show it.
      const QString text = "Scout Search\n" + QString::fromUtf8(phrase).toUpper() + "\nHelp";
      // The phrase is matched with case ignored, and each sign's own reason is expected back.
      EXPECT_EQ(BlockReason(text, "<html><body><h1>...</h1></body></html>"), sign.reason) << phrase;
    }
  }
}

TEST(BlockSigns, APhraseInALongPageOrAmongManyLinksIsNoBlock) {
  for (const BlockSign& sign : BlockSigns()) {
    const QString phrase = QString::fromUtf8(sign.phrases[0]);
    // Each "word " is five characters, so maxTextLength / 5 + 1 copies always exceed the limit; a
    // limit of 200 gives 41 copies, 205 characters plus the phrase.
    const QString longText = phrase + " " + QString("word ").repeated(sign.maxTextLength / 5 + 1);
    EXPECT_EQ(BlockReason(longText, "<p>"), "") << sign.reason.data();
    // kResultsPageLinks anchors make the page read as results, and the phrase is ignored.
    const QByteArray links = QByteArray("<a href=\"/r\">r</a>").repeated(kResultsPageLinks);
    EXPECT_EQ(BlockReason(phrase, links), "") << sign.reason.data();
    // Every anchor has the same length, so this cut keeps exactly kResultsPageLinks - 1 of them,
    // one below the threshold, and the phrase blocks again.
    EXPECT_EQ(BlockReason(phrase, links.left(links.size() / kResultsPageLinks * (kResultsPageLinks - 1))),
              sign.reason);
  }
}

TEST(BlockSigns, AnAlmostEmptyTextOverAScriptBundleNeedsJavaScript) {
  // An empty text with a script loaded by src counts as a bundle; the tag is matched with case
  // ignored.
  EXPECT_EQ(BlockReason("", "<div id=root></div><SCRIPT src=/main.js></SCRIPT>"), kNeedsJavaScript);
  // Four bytes per copy times kInlineBundleBytes / 4 + 1 copies is always larger than
  // kInlineBundleBytes.
  const QByteArray bundle = "<script>" + QByteArray("x=1;").repeated(kInlineBundleBytes / 4 + 1) + "</script>";
  EXPECT_EQ(BlockReason("Loading", QByteArray("<div id=root>Loading</div>" + bundle)), kNeedsJavaScript);
  // No bundle: an empty page is just empty; a small inline script, a <scripts>
  // element or a word is no bundle.
  EXPECT_EQ(BlockReason("", "<html><body></body></html>"), "");
  EXPECT_EQ(BlockReason("a link", "<a href=/>a link</a><script>track()</script>"), "");
  EXPECT_EQ(BlockReason("", "<scripts src=x></scripts>"), "");
  EXPECT_EQ(BlockReason("no results for red shoes", "<p>no results for red shoes</p><!-- script -->"), "");
  // Enough text around a script is a page that reads.
  EXPECT_EQ(BlockReason(QString("result ").repeated(20), "<script>track()</script><p>...</p>"), "");
}

TEST(RetryAfter, ReadsSecondsAndHttpDates) {
  const QDateTime now = QDateTime::fromString("2026-12-13T08:00:00Z", Qt::ISODate);
  // Plain seconds may have surrounding blanks; an HTTP date gives its distance from now, and a
  // date already past gives zero rather than a negative wait.
  EXPECT_EQ(RetryAfterWait("5", now), std::optional(5s));
  EXPECT_EQ(RetryAfterWait(" 0 ", now), std::optional(0s));
  EXPECT_EQ(RetryAfterWait("Sun, 13 Dec 2026 08:00:30 GMT", now), std::optional(30s));
  EXPECT_EQ(RetryAfterWait("Sun, 13 Dec 2026 07:59:00 GMT", now), std::optional(0s));
  EXPECT_EQ(RetryAfterWait("-3", now), std::nullopt);
  EXPECT_EQ(RetryAfterWait("soon", now), std::nullopt);
  EXPECT_EQ(RetryAfterWait("", now), std::nullopt);
}

// One engine, box 3, asked for its first page through the fake web.
class BlockedPageRun : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::EnterProgramFolder(); }

  // The Checked column of the engine's row after a run of `pages`.
  QString CheckedAfterRun(RunOptions options = DesktopRunOptions(testsupport::ShortTimings())) {
    // The run is rebuilt from inputs and catalogue on each call, so tests can change either
    // between calls.
    RankingRun run(RequestOf(inputs, catalogue), options);
    ResultsGridWriter writer(run, display, inputs.boxes.captions);
    run.Run(&writer);
    // Keeps the first engine's ranking pages for checks on whether a blocking page was counted as
    // a ranking.
    found = run.results()[0].RankingPages();
    // Grid rows are box + 1, so box 3 is row 4.
    return display.Cell(4, kCheckedColumn);
  }

  // Both definitions use the same host with different paths; the retry test uses this to show that
  // a wait is kept per host. A step of 10 with an offset page value gives start=0 for the first
  // page.
  std::vector<EngineDefinition> catalogue = {
      {"Alpha", 10, LastPage::StepTimesPagesPlusStep, "alpha.test",
       {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}},
      {"Beta", 10, LastPage::StepTimesPagesPlusStep, "alpha.test",
       {Text("/other?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}},
  };
  // Only box 3 is ticked, and a pages value of 0 asks one page, hence "of 1 page" in every
  // expectation.
  SearchInputs inputs = [] {
    SearchInputs in{"red shoes", "www.site.example", 0, {}};
    in.boxes.captions[3] = "Alpha";
    in.boxes.ticked[3] = true;
    return in;
  }();
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::FakeResultsDisplay display;
  QString found;
};

TEST_F(BlockedPageRun, EachBlockFixtureEndsAsItsReasonInTheCheckedColumn) {
  const struct {
    const char* fixture;
    const char* checked;
  } cases[] = {
      {"captcha.html", "0 of 1 page — blocked: captcha"},
      {"captcha_de.html", "0 of 1 page — blocked: captcha"},
      {"consent.html", "0 of 1 page — blocked: consent page"},
      {"consent_fr.html", "0 of 1 page — blocked: consent page"},
      {"javascript.html", "0 of 1 page — blocked: needs JavaScript"},
      {"script_shell.html", "0 of 1 page — blocked: needs JavaScript"},
      {"results_about_captcha.html", "1 of 1 page"},
      {"results_about_javascript.html", "1 of 1 page"},
  };
  for (const auto& c : cases) {
    const QByteArray page = Fixture(c.fixture);
    ASSERT_FALSE(page.isEmpty()) << c.fixture;
    // Serving the route again replaces the previous fixture before each run.
    web.Serve("alpha.test/*", FakeResponse::Page(page));
    EXPECT_EQ(CheckedAfterRun(), QString::fromUtf8(c.checked)) << c.fixture;
    // The results fixtures list the site; a page that blocks is never a ranking.
    EXPECT_EQ(found, page.contains("WWW.SITE.EXAMPLE") ? "1" : "") << c.fixture;
  }
}

// DesktopRunOptions does not honour Retry-After, so even a zero wait gives no second request.
TEST_F(BlockedPageRun, A429IsRateLimitedAndTheDesktopRunDoesNotWait) {
  web.Serve("alpha.test/*", FakeResponse::Status(429, "Too Many Requests", "slow down")
                                .WithHeader("Retry-After", "0"));
  EXPECT_EQ(CheckedAfterRun(), QString::fromUtf8("0 of 1 page — HTTP 429 — rate limited"));
  EXPECT_EQ(web.RequestedUrls().size(), 1u);
}

class RetryAfterRun : public BlockedPageRun {
 protected:
  RunOptions CliLike() {
    // Two engines at once, fresh page access and honourRetryAfter switched on.
    RunOptions options{.enginesAtOnce = 2, .pageLimit = testsupport::ShortTimings().pageLimit, .access = platform::PageAccess::Fresh};
    options.honourRetryAfter = true;
    return options;
  }

  // Serves 429 with `retryAfter` to the first `refusals` requests, the results page after.
  void RefuseFirst(int refusals, QByteArray retryAfter) {
    web.Serve("alpha.test/*", FakeResponse::Status(429, "Too Many Requests", "").WithHeader("Retry-After", retryAfter));
    // The callback runs as each request arrives and swaps the route before it is answered. With
    // refusals 1, the first request gets 429 and the second, which makes the count 2, already gets
    // the page.
    web.OnRequest([this, refusals](const testsupport::FakeRequest&) {
      if (static_cast<int>(web.requests().size()) > refusals)
        web.Serve("alpha.test/*", FakeResponse::Page("<p>WWW.SITE.EXAMPLE</p>"));
    });
  }
};

TEST_F(RetryAfterRun, TheWaitItAsksForIsHonouredOnceBeforeThePageIsAskedAgain) {
  RefuseFirst(1, "1");
  QElapsedTimer clock;
  clock.start();
  // A Retry-After of one second means the second request cannot go out before 1000 ms have passed.
  EXPECT_EQ(CheckedAfterRun(CliLike()), "1 of 1 page");
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_EQ(found, "1");
  EXPECT_EQ(web.RequestedUrls(),
            (std::vector<QString>{"http://alpha.test/search?q=red+shoes&start=0",
                                  "http://alpha.test/search?q=red+shoes&start=0"}));
}

TEST_F(RetryAfterRun, ASecond429OrALongWaitOrAnotherEngineOfTheHostCountsAsNotRead) {
  // Both requests are refused with a zero wait; the second 429 is not retried.
  RefuseFirst(2, "0");
  EXPECT_EQ(CheckedAfterRun(CliLike()), QString::fromUtf8("0 of 1 page — HTTP 429 — rate limited"));
  EXPECT_EQ(web.RequestedUrls().size(), 2u);

  // Clearing the log also restarts the count the refusal callback compares with.
  web.ClearRequests();
  // A 61-second wait is not waited out, so only one request is made.
  RefuseFirst(1, "61");
  EXPECT_EQ(CheckedAfterRun(CliLike()), QString::fromUtf8("0 of 1 page — HTTP 429 — rate limited"));
  EXPECT_EQ(web.RequestedUrls().size(), 1u);

  // Alpha's wait was the host's one: Beta, on the same host, is not asked again.
  web.ClearRequests();
  // Removes the refusal callback so every request keeps getting 429.
  web.OnRequest({});
  web.Serve("alpha.test/*", FakeResponse::Status(429, "Too Many Requests", "").WithHeader("Retry-After", "0"));
  // Box 7 shows in grid row 8; its engine shares the host with box 3, whose retry has already used
  // up the host's wait.
  inputs.boxes.captions[7] = "Beta";
  inputs.boxes.ticked[7] = true;
  EXPECT_EQ(CheckedAfterRun(CliLike()), QString::fromUtf8("0 of 1 page — HTTP 429 — rate limited"));
  EXPECT_EQ(display.Cell(8, kCheckedColumn), QString::fromUtf8("0 of 1 page — HTTP 429 — rate limited"));
  EXPECT_EQ(web.RequestedUrls(),
            (std::vector<QString>{"http://alpha.test/search?q=red+shoes&start=0",
                                  "http://alpha.test/search?q=red+shoes&start=0",
                                  "http://alpha.test/other?q=red+shoes&start=0"}));
}

TEST_F(RetryAfterRun, StoppingDuringTheWaitEndsThePageAsStopped) {
  web.Serve("alpha.test/*", FakeResponse::Status(429, "Too Many Requests", "").WithHeader("Retry-After", "30"));
  RankingRun run(RequestOf(inputs, catalogue), CliLike());
  QObject scope;
  // The 300 ms timer is tied to scope, which is declared after run and so destroyed first; a timer
  // still pending when the test ends is then dropped instead of calling Stop on a destroyed run.
  web.OnRequest([&](const testsupport::FakeRequest&) { QTimer::singleShot(300, &scope, [&run] { run.Stop(); }); });
  QElapsedTimer clock;
  clock.start();
  run.Run();
  // Well under the 30-second wait, so Stop cut the wait short.
  EXPECT_LT(clock.elapsed(), 10000);
  // The page was never read; the engine ends as stopped.
  EXPECT_TRUE(run.results()[0].outcomes.empty());
  EXPECT_EQ(CheckedText(run.results()[0].outcomes, run.results()[0].asked),
            QString::fromUtf8("0 of 1 page — stopped"));
}

}  // namespace

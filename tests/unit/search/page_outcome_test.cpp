/*
 * Checks the text helpers that turn one page's load result into the reason shown for it, and that
 * sum up an engine's pages and a whole run for display. Each test runs a table of cases through
 * the helpers in a loop. Each expectation carries the case's expected text, so a failing row names
 * itself.
 */
#include "platform/web/html_document.h"
#include "search/page_outcome.h"
#include "search/run_report.h"

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using platform::LoadError;
using platform::LoadStatus;

// The rows set the order of precedence. An HTTP error status beats a load error: 404 with
// ConnectionLost still reads "HTTP 404". A load error beats how the wait ended. A 2xx status with
// no error gives an empty reason. IsScannedAnswer is false only for the error statuses and the
// redirect loop.
TEST(PageOutcome, TheReasonNamesWhatWentWrongAndAnErrorStatusComesFirst) {
  const struct {
    LoadStatus status;
    PageWaitEnd end;
    const char* reason;
    bool scanned;
  } cases[] = {
      {{200, LoadError::None, {}, true}, PageWaitEnd::Complete, "", true},
      {{204, LoadError::None, {}, true}, PageWaitEnd::Complete, "", true},
      {{404, LoadError::None, {}, true}, PageWaitEnd::Complete, "HTTP 404", false},
      {{503, LoadError::None, {}, true}, PageWaitEnd::Complete, "HTTP 503", false},
      {{404, LoadError::ConnectionLost, {}, false}, PageWaitEnd::Complete, "HTTP 404", false},
      {{302, LoadError::TooManyRedirects, {}, false}, PageWaitEnd::Complete, "too many redirects", false},
      {{0, LoadError::HostNotFound, {}, false}, PageWaitEnd::Complete, "host not found", true},
      {{0, LoadError::ConnectionRefused, {}, false}, PageWaitEnd::Complete, "connection refused", true},
      {{200, LoadError::ConnectionLost, {}, false}, PageWaitEnd::Complete, "connection lost", true},
      {{0, LoadError::Tls, {}, false}, PageWaitEnd::Complete, "TLS error", true},
      {{0, LoadError::Offline, {}, false}, PageWaitEnd::Complete, "offline", true},
      {{200, LoadError::TooLarge, {}, false}, PageWaitEnd::Complete, "error: page larger than 16 MiB", true},
      {{200, LoadError::Undecodable, {}, false}, PageWaitEnd::Complete, "error: page could not be decompressed",
       true},
      {{0, LoadError::Other, "Protocol \"ftp\" is unknown", false}, PageWaitEnd::Complete,
       "error: Protocol \"ftp\" is unknown", true},
      {{200, LoadError::None, {}, false}, PageWaitEnd::TimedOut, "no answer in 5 s", true},
      {{0, LoadError::None, {}, false}, PageWaitEnd::TimedOut, "no answer in 5 s", true},
      {{0, LoadError::None, {}, false}, PageWaitEnd::Stopped, "stopped", true},
      // Stopped in the pass in which the page arrived whole: it was read.
      {{200, LoadError::None, {}, true}, PageWaitEnd::Stopped, "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotReadReason(c.status, c.end, std::chrono::seconds(5)), QString::fromUtf8(c.reason)) << c.reason;
    EXPECT_EQ(IsScannedAnswer(c.status), c.scanned) << c.reason;
  }
  // The time named is the limit the page had.
  const platform::LoadStatus silent{};
  // The limit is printed in its shortest form: 1500 ms reads "1.5 s" and 10 s reads "10 s".
  EXPECT_EQ(NotReadReason(silent, PageWaitEnd::TimedOut, std::chrono::milliseconds(1500)), "no answer in 1.5 s");
  EXPECT_EQ(NotReadReason(silent, PageWaitEnd::TimedOut, std::chrono::seconds(10)), "no answer in 10 s");
}

TEST(PageOutcome, CheckedSaysHowManyPagesWereReadAndTheFirstReasonForTheRest) {
  // An outcome with an empty reason is a page that was read.
  const PageOutcome read{"1", {}};
  const struct {
    std::vector<PageOutcome> outcomes;
    long long asked;
    const char* checked;
    const char* notRead;
  } cases[] = {
      {{read, {"2", {}}, {"3", {}}}, 3, "3 of 3 pages", ""},
      {{read}, 1, "1 of 1 page", ""},
      {{{"1", "HTTP 404"}}, 1, "0 of 1 page \u2014 HTTP 404", "page 1: HTTP 404"},
      {{read, {"2", "no answer in 5 s"}, {"3", "connection lost"}}, 3,
       "1 of 3 pages \u2014 no answer in 5 s", "page 2: no answer in 5 s\npage 3: connection lost"},
      {{}, 0, "0 of 0 pages", ""},
      // Stopped at page 2 of 4: the pages never asked for were not read either.
      {{read, {"2", "stopped"}}, 4, "1 of 4 pages \u2014 stopped", "page 2: stopped\npages 3 to 4: stopped"},
      // Stopped between pages, after an earlier failure: the stop is what the row says.
      {{{"1", "HTTP 500"}, {"2", {}}}, 3, "1 of 3 pages \u2014 stopped", "page 1: HTTP 500\npage 3: stopped"},
  };
  // AllPagesRead must agree with NotReadPagesText being empty, for every row.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckedText(c.outcomes, c.asked), QString::fromUtf8(c.checked));
    EXPECT_EQ(NotReadPagesText(c.outcomes, c.asked), QString::fromUtf8(c.notRead)) << c.checked;
    EXPECT_EQ(AllPagesRead(c.outcomes, c.asked), QString::fromUtf8(c.notRead).isEmpty()) << c.checked;
  }
}

// The first argument picks "Stopped after" over "Finished in". The tally puts each engine in
// exactly one group: found wins over not fully checked, so 2 + 30 + 8 covers all 40 engines added.
TEST(RunReport, TheFinishLineCountsEveryEngineOnceAndTellsTheTime) {
  RunTally tally;
  tally.Add(true, true);
  tally.Add(true, false);  // found, though a page failed: it is found
  for (int i = 0; i < 30; ++i) tally.Add(false, true);
  for (int i = 0; i < 8; ++i) tally.Add(false, false);
  EXPECT_EQ(FinishLine(false, 56'400, tally),
            QString::fromUtf8("Finished in 0:56 \u2014 found on 2 engines, not found on 30, not fully checked 8"));
  RunTally one;
  one.Add(true, true);
  EXPECT_EQ(FinishLine(true, 12'000, one),
            QString::fromUtf8("Stopped after 0:12 \u2014 found on 1 engine, not found on 0, not fully checked 0"));
  // Elapsed milliseconds are cut to whole seconds: 754,999 ms is 754 s, which is 12:34. 3,723,000
  // ms is 3723 s, which is 1 h 2 min 3 s and gains an hour field.
  EXPECT_EQ(ElapsedText(0), "0:00");
  EXPECT_EQ(ElapsedText(754'999), "12:34");
  EXPECT_EQ(ElapsedText(3'723'000), "1:02:03");
  // The arguments are the engine name, then page 3 of 11, then engine 12 of 41.
  EXPECT_EQ(ProgressText("Google", 3, 11, 12, 41),
            QString::fromUtf8("Checking Google: page 3 of 11 \u2014 engine 12 of 41"));
}

}  // namespace

/*
 * Checks how an engine's result now compares with the earlier run's. The first page with a hit is
 * what gets compared, and a page that failed to read never counts as a fall. The checks also cover
 * the "was …" text that describes the earlier result and the names of the not-checked changes.
 */
#include "history/rank_change.h"
#include "tests/unit/history/kept_history.h"

#include <gtest/gtest.h>

namespace {

using history::Change;
using history::KeptEngine;
using historytest::Engine;

const QDateTime kThen(QDate(2026, 12, 12), QTime(14, 3));

// Wraps an engine as the earlier run's result, always dated kThen.
history::PreviousResult Then(const KeptEngine& engine) { return {engine, kThen, 1}; }

TEST(RankChange, ComparesTheFirstPageFoundAndNeverCountsAPageNotReadAsAFall) {
  // Every reason is "", so all four pages were read, and the site was found on pages 2 and 4. Page
  // 2, the first, is the one compared.
  const KeptEngine page2 = Engine("Google", {"2", "4"}, {"", "", "", ""});
  const KeptEngine page3 = Engine("Google", {"3"}, {"", "", ""});
  const KeptEngine notFound = Engine("Google", {}, {"", ""});
  // Nothing was found, but page 1 was not read, so this counts as not checked rather than not
  // found.
  const KeptEngine unreachable = Engine("Google", {}, {"connection refused", ""});
  // A page not read does not hide a hit on a page that was read.
  const KeptEngine foundDespiteAFailure = Engine("Google", {"3"}, {"HTTP 503", "", ""});
  const struct {
    KeptEngine now;
    KeptEngine then;
    Change change;
    const char* previous;
  } cases[] = {
      {page2, page3, Change::Up, "was page 3 on 12 Dec 2026"},
      {page3, page2, Change::Down, "was page 2 on 12 Dec 2026"},
      {page3, foundDespiteAFailure, Change::Unchanged, "was page 3 on 12 Dec 2026"},
      {page2, notFound, Change::New, "was not found on 12 Dec 2026"},
      {notFound, page2, Change::Lost, "was page 2 on 12 Dec 2026"},
      {notFound, notFound, Change::Unchanged, "was not found on 12 Dec 2026"},
      {unreachable, page2, Change::NotCheckedNow, "was page 2 on 12 Dec 2026"},
      {page2, unreachable, Change::NotCheckedThen, "could not be checked on 12 Dec 2026"},
  };
  // Each case's expected previous text doubles as the failure message, naming the case that
  // failed.
  for (const auto& c : cases) {
    const history::EngineChange change = history::ChangeSince(c.now, Then(c.then));
    EXPECT_EQ(change.change, c.change) << c.previous;
    EXPECT_EQ(history::PreviousText(change.previous), c.previous);
  }
  EXPECT_EQ(history::ChangeName(Change::NotCheckedNow), "not checked");
  EXPECT_EQ(history::ChangeName(Change::NotCheckedThen), "not checked");
  // With no earlier run, the change is NoEarlierRun, and both its name and its previous text are
  // empty.
  const history::EngineChange first = history::ChangeSince(page2, std::nullopt);
  EXPECT_EQ(first.change, Change::NoEarlierRun);
  EXPECT_EQ(history::ChangeName(first.change), "");
  EXPECT_EQ(history::PreviousText(first.previous), "");
}

}  // namespace

#pragma once

// What changed for an engine since the last kept run of the same words and
// site: the site moved up or down, is new or lost, or stayed; an engine that
// could not be checked now or then says so instead of a change.

#include "history/kept_run.h"

#include <QString>

#include <optional>

namespace history {

enum class Change {
  NoEarlierRun,  // nothing to compare with
  Up,            // found on an earlier page than before
  Down,
  New,  // found now, checked and not found before
  Lost,  // found before, checked and not found now
  Unchanged,
  NotCheckedNow,
  NotCheckedThen,
};

struct EngineChange {
  Change change = Change::NoEarlierRun;
  std::optional<PreviousResult> previous;
};

EngineChange ChangeSince(const KeptEngine& now, const std::optional<PreviousResult>& previous);

// What one run says of an engine, all a change is made from: whether it could
// be checked, and the first page the site was found on (0: not found).
struct Standing {
  bool checked = false;
  int firstPage = 0;
};
Standing StandingOf(const KeptEngine& engine);
Change ChangeBetween(Standing now, Standing then);

// "up", "down", "new", "lost", "unchanged", "not checked"; empty with no earlier run.
QString ChangeName(Change change);

// "was page 3 on 12 Dec 2026", "was not found on 12 Dec 2026", "could not be
// checked on 12 Dec 2026"; empty with no earlier run.
QString PreviousText(const std::optional<PreviousResult>& previous);

// A run's day, "12 Dec 2026", the same in every locale.
QString DayText(const QDateTime& when);

}  // namespace history

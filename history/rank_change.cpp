/*
 * Compares an engine's standing now with its standing in the previous kept run, and names the
 * result in words. ChangeSince reduces both KeptEngines to a Standing (whether checked, and the
 * first page found), and ChangeBetween picks the Change from the two. ChangeName and PreviousText
 * turn that into short texts, with DayText giving a date that is the same in every locale.
 */
#include "history/rank_change.h"

#include <QLocale>

namespace history {

EngineChange ChangeSince(const KeptEngine& now, const std::optional<PreviousResult>& previous) {
  // With no previous result, the default EngineChange is returned: NoEarlierRun, and no previous
  // result carried.
  if (!previous) return {};
  return {ChangeBetween(StandingOf(now), StandingOf(previous->result)), previous};
}

Standing StandingOf(const KeptEngine& engine) { return {engine.Checked(), engine.FirstPage()}; }

// The unchecked cases are tested first, now before then, so a run that was unchecked both times
// gives NotCheckedNow. For example, page 2 now and page 4 then gives Up, 0 now and 3 then gives
// Lost, and 0 both times gives Unchanged.
Change ChangeBetween(Standing now, Standing then) {
  if (!now.checked) return Change::NotCheckedNow;
  if (!then.checked) return Change::NotCheckedThen;
  if (now.firstPage > 0 && then.firstPage > 0) {
    if (now.firstPage < then.firstPage) return Change::Up;
    if (now.firstPage > then.firstPage) return Change::Down;
    return Change::Unchanged;
  }
  if (now.firstPage > 0) return Change::New;
  if (then.firstPage > 0) return Change::Lost;
  return Change::Unchanged;
}

QString ChangeName(Change change) {
  switch (change) {
    case Change::NoEarlierRun: return {};
    case Change::Up: return QStringLiteral("up");
    case Change::Down: return QStringLiteral("down");
    case Change::New: return QStringLiteral("new");
    case Change::Lost: return QStringLiteral("lost");
    case Change::Unchanged: return QStringLiteral("unchanged");
    case Change::NotCheckedNow:
    case Change::NotCheckedThen: return QStringLiteral("not checked");
  }
  return {};
}

QString PreviousText(const std::optional<PreviousResult>& previous) {
  if (!previous) return {};
  const QString day = DayText(previous->runStarted);
  const KeptEngine& then = previous->result;
  if (then.Found()) return QStringLiteral("was page %1 on %2").arg(then.FirstPage()).arg(day);
  if (then.Checked()) return QStringLiteral("was not found on %1").arg(day);
  return QStringLiteral("could not be checked on %1").arg(day);
}

QString DayText(const QDateTime& when) {
  return QLocale::c().toString(when.toLocalTime(), QStringLiteral("d MMM yyyy"));
}

}  // namespace history

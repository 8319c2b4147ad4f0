#include "history/rank_change.h"

#include <QLocale>

namespace history {

EngineChange ChangeSince(const KeptEngine& now, const std::optional<PreviousResult>& previous) {
  if (!previous) return {};
  const KeptEngine& then = previous->result;
  Change change = Change::Unchanged;
  if (!now.Checked()) change = Change::NotCheckedNow;
  else if (!then.Checked()) change = Change::NotCheckedThen;
  else if (now.Found() && then.Found()) {
    if (now.FirstPage() < then.FirstPage()) change = Change::Up;
    else if (now.FirstPage() > then.FirstPage()) change = Change::Down;
  } else if (now.Found()) change = Change::New;
  else if (then.Found()) change = Change::Lost;
  return {change, previous};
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

QString DayText(const QDateTime& when) { return QLocale::c().toString(when, QStringLiteral("d MMM yyyy")); }

}  // namespace history

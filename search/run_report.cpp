/*
 * Builds the run's status texts and its tally. A finished engine counts as found, not found or not
 * fully checked. Elapsed time reads as m:ss, or h:mm:ss past the hour.
 */
#include "search/run_report.h"

#include <algorithm>

namespace RankscoutMod {

void RunTally::Add(bool foundSite, bool allPagesRead) {
  // Finding the site wins; only an engine that found nothing is split by whether every page was
  // read.
  if (foundSite) ++found;
  else if (allPagesRead) ++notFound;
  else ++notFullyChecked;
}

QString ProgressText(const QString& caption, long long page, long long pages, int engine, int engines) {
  return QStringLiteral("Checking %1: page %2 of %3 \u2014 engine %4 of %5")
      .arg(caption)
      .arg(page)
      .arg(pages)
      .arg(engine)
      .arg(engines);
}

QString FinishLine(bool stopped, long long elapsedMs, const RunTally& tally) {
  const QString start = stopped ? QStringLiteral("Stopped after") : QStringLiteral("Finished in");
  return QStringLiteral("%1 %2 \u2014 found on %3 %4, not found on %5, not fully checked %6")
      .arg(start, ElapsedText(elapsedMs))
      .arg(tally.found)
      .arg(tally.found == 1 ? QStringLiteral("engine") : QStringLiteral("engines"))
      .arg(tally.notFound)
      .arg(tally.notFullyChecked);
}

QString ElapsedText(long long elapsedMs) {
  // Negative times show as 0:00.
  const long long seconds = std::max(0LL, elapsedMs) / 1000;
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  const QString minutesAndSeconds =
      QStringLiteral("%1:%2").arg(minutes).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  if (hours == 0) return minutesAndSeconds;
  // Example: 3723000 ms is 3723 s, which gives 1 hour and "2:03", padded to "02:03", so "1:02:03".
  return QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

}  // namespace RankscoutMod

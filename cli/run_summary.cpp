/*
 * Adds up the rows' engines, pages read and unread pages by reason. It then phrases the engines
 * that were not fully checked as one line.
 */
#include "cli/run_summary.h"

#include <QStringList>

namespace cli {

RunSummary SummaryOf(const std::vector<ResultRow>& rows) {
  RunSummary summary;
  for (const ResultRow& row : rows) {
    ++summary.engines;
    summary.pagesRead += row.pagesRead;
    if (row.pagesRead < row.pagesAsked) ++summary.enginesNotFullyChecked;
    // Each failure counts one page under its reason.
    for (const RankscoutMod::PageOutcome& failure : row.failures) ++summary.pagesNotReadBy[failure.reason];
  }
  return summary;
}

QString NotFullyCheckedLine(const RunSummary& summary) {
  QStringList reasons;
  // The map keeps reasons sorted by their text, and each count chooses "page" or "pages".
  for (const auto& [reason, pages] : summary.pagesNotReadBy)
    reasons << QStringLiteral("%1 (%2 %3)").arg(reason).arg(pages).arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
  return QStringLiteral("%1 of %2 %3 not fully checked: %4")
      .arg(summary.enginesNotFullyChecked)
      .arg(summary.engines)
      .arg(summary.engines == 1 ? QStringLiteral("engine") : QStringLiteral("engines"), reasons.join(QStringLiteral(", ")));
}

}  // namespace cli

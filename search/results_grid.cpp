/*
 * Writes a run's results into a ResultsDisplay. PrepareResultsGrid sets the widths and header row,
 * and ResultsGridWriter, as the run's listener, fills rows while engines start and finish. Box
 * captions go into column 0 in box order, as the run reaches each box. An engine's row is written
 * when it finishes, and the finish line when the run ends.
 */
#include "search/results_grid.h"

#include "search/run_report.h"

namespace RankscoutMod {

void PrepareResultsGrid(ResultsDisplay& display) {
  for (int col = 0; col < kResultsColumns; ++col) display.SetColWidth(col, kResultsColumnTwips[col]);
  const std::array<const char*, kResultsColumns> headers = {"Search Engine", "Ranking Page", "Search Words",
                                                            "Web Site", "Checked"};
  for (int col = 0; col < kResultsColumns; ++col) display.SetCell(0, col, QString::fromLatin1(headers[col]));
}

ResultsGridWriter::ResultsGridWriter(const RankingRun& run, ResultsDisplay& display,
                                     std::array<QString, kEngineBoxCount> captions)
    : run_(run), display_(display), captions_(std::move(captions)) {
  display_.SetColumnLeftAligned(0);
}

// captionsWritten_ only grows, so each box caption is written once. A box of -1 writes nothing.
void ResultsGridWriter::WriteCaptionsThrough(int box) {
  for (; captionsWritten_ <= box && captionsWritten_ < kEngineBoxCount; ++captionsWritten_)
    display_.SetCell(captionsWritten_ + 1, 0, captions_[static_cast<std::size_t>(captionsWritten_)]);
}

void ResultsGridWriter::EngineStarting(std::size_t engine) {
  const EngineAsk& ask = run_.request().engines[engine];
  WriteCaptionsThrough(ask.box);
  // A user's engine has a row of its own after the built-in rows.
  if (ask.box >= kEngineBoxCount) display_.SetCell(ask.box + 1, 0, ask.caption);
}

void ResultsGridWriter::PageStarting(const PageStart& start) {
  const EngineAsk& ask = run_.request().engines[start.engine];
  const auto engines = static_cast<int>(run_.request().engines.size());
  // The page total shown is the run's, fixed when the run was built.
  display_.ShowRunProgress(
      ProgressText(ask.caption, start.page, run_.results()[start.engine].asked, start.enginesStarted, engines),
      start.pagesDone, start.pagesTotal);
}

void ResultsGridWriter::EngineFinished(std::size_t engine) {
  const EngineAsk& ask = run_.request().engines[engine];
  const EngineResult& result = run_.results()[engine];
  // An engine not asked from a box gets no row.
  if (ask.box < 0) return;
  const int row = ask.box + 1;
  display_.SetCell(row, 1, result.RankingPages());
  display_.SetCell(row, 2, ask.words);
  // The request's site is shown even when the engine's own site differs.
  display_.SetCell(row, 3, run_.request().webSite);
  display_.SetCell(row, kCheckedColumn, CheckedText(result.outcomes, result.asked));
  display_.SetCellWarning(row, kCheckedColumn, NotReadPagesText(result.outcomes, result.asked));
  display_.RowWritten(row);
}

void ResultsGridWriter::RunEnded(RunEnd end) {
  // A cancelled run leaves the grid and status line as they were.
  if (end == RunEnd::Cancelled) return;
  // Only a finished run writes the captions of boxes it never reached; a stopped run leaves them
  // blank.
  if (end == RunEnd::Finished) WriteCaptionsThrough(kEngineBoxCount - 1);
  display_.ShowRunEnd(FinishLine(end == RunEnd::Stopped, run_.ElapsedMs(), run_.Tally()));
}

}  // namespace RankscoutMod

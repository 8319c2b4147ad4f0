#pragma once

// The results grid of a run: a header row and a row per engine box, what
// the run writes into it, and the status line beside it. The results window
// shows it; the search library writes it without knowing any widget.

#include "search/engine_boxes.h"
#include "search/ranking_run.h"

#include <QString>

#include <array>

namespace RankscoutMod {

// Row r + 1 belongs to engine box r; the user's engines' rows follow, one
// each, numbered on. The columns' last is "Checked", how many of an engine's
// pages were read.
inline constexpr int kResultsRows = kEngineBoxCount + 1;
inline constexpr int kResultsColumns = 5;
inline constexpr int kCheckedColumn = 4;

// The columns' widths in twips. "Checked" is wide enough for
// "3 of 11 pages — connection refused" beside its mark.
inline constexpr std::array<int, kResultsColumns> kResultsColumnTwips = {1400, 2000, 4000, 2100, 3300};

// What shows a run's grid and status line.
class ResultsDisplay {
 public:
  virtual ~ResultsDisplay() = default;
  virtual void SetColWidth(int col, int twips) = 0;
  virtual void SetColumnLeftAligned(int col) = 0;
  virtual void SetCell(int row, int col, const QString& text) = 0;
  // Marks a cell as a warning, `details` its explanation; empty clears the mark.
  virtual void SetCellWarning(int row, int col, const QString& details) = 0;
  // The run has written an engine's whole row.
  virtual void RowWritten(int row) = 0;
  // The run's progress while it goes on (pages done of the pages it will ask
  // for), and its end.
  virtual void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) = 0;
  virtual void ShowRunEnd(const QString& text) = 0;
};

// Writes the grid's column widths and header row; rows 1 to 90 stay as they are.
void PrepareResultsGrid(ResultsDisplay& display);

// Writes a run of engines asked from the boxes into the grid as it goes:
// each box's caption as the run passes it, each engine's row when its pages
// have ended, the progress before each page and the finish line. A cancelled
// run writes nothing more.
class ResultsGridWriter : public RunListener {
 public:
  ResultsGridWriter(const RankingRun& run, ResultsDisplay& display, std::array<QString, kEngineBoxCount> captions);

  void PageStarting(const PageStart& start) override;
  void EngineStarting(std::size_t engine) override;
  void EngineFinished(std::size_t engine) override;
  void RunEnded(RunEnd end) override;

 private:
  // Captions of the boxes up to `box`, those not written yet.
  void WriteCaptionsThrough(int box);

  const RankingRun& run_;
  ResultsDisplay& display_;
  std::array<QString, kEngineBoxCount> captions_;
  int captionsWritten_ = 0;
};

}  // namespace RankscoutMod

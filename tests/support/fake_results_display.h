/*
 * A results display for tests: cell texts and warnings live in fixed grids of kResultsRows by
 * kResultsColumns, while each cell write, written row, progress report and end message is appended
 * to a log in call order. A test can therefore check both the final grid and the sequence that
 * built it. Warnings keep only the latest text per cell and are not logged.
 */
#pragma once

#include "search/results_grid.h"

#include <QString>

#include <array>
#include <vector>

namespace testsupport {

// A results display without windows: a 91 x 5 grid whose every write is kept
// in order, with the cells' warnings, the progress reports and the run's end.
class FakeResultsDisplay : public RankscoutMod::ResultsDisplay {
 public:
  struct CellWrite {
    int row;
    int col;
    QString text;
  };
  struct Progress {
    QString text;
    long long pagesDone;
    long long pagesTotal;
  };

  // at() throws std::out_of_range for a row or column outside the grid, here and in the setters.
  QString Cell(int row, int col) const { return grid_.at(row).at(col); }
  QString Warning(int row, int col) const { return warnings_.at(row).at(col); }
  const std::vector<Progress>& progress() const { return progress_; }
  const std::vector<QString>& ends() const { return ends_; }
  const std::vector<CellWrite>& writes() const { return writes_; }
  const std::vector<int>& rowsWritten() const { return rowsWritten_; }
  bool firstColumnLeftAligned() const { return leftAligned_; }

  // Column widths are ignored.
  void SetColWidth(int, int) override {}
  // Only the last call counts: true when it named column 0, false after any other column.
  void SetColumnLeftAligned(int col) override { leftAligned_ = col == 0; }
  void SetCell(int row, int col, const QString& text) override {
    // The grid is set before the write is logged, so an out-of-range write throws before anything
    // is logged.
    grid_.at(row).at(col) = text;
    writes_.push_back({row, col, text});
  }
  void SetCellWarning(int row, int col, const QString& details) override { warnings_.at(row).at(col) = details; }
  // Rows are logged in call order, repeats included.
  void RowWritten(int row) override { rowsWritten_.push_back(row); }
  void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) override {
    progress_.push_back({text, pagesDone, pagesTotal});
  }
  void ShowRunEnd(const QString& text) override { ends_.push_back(text); }

 private:
  using Grid = std::array<std::array<QString, RankscoutMod::kResultsColumns>, RankscoutMod::kResultsRows>;
  Grid grid_;
  Grid warnings_;
  std::vector<Progress> progress_;
  std::vector<QString> ends_;
  std::vector<CellWrite> writes_;
  std::vector<int> rowsWritten_;
  bool leftAligned_ = false;
};

}  // namespace testsupport

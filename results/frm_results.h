#pragma once

#include "history/kept_run.h"
#include "results/results_print.h"
#include "search/engine_boxes.h"
#include "search/results_grid.h"

#include <QDateTime>
#include <QMainWindow>

#include <map>

class FixedHeaderGrid;
class QAction;
class QLabel;
class QProgressBar;

// The results window: one grid row per engine box, shown while a run fills it.
// Its controls carry object names: "resultsGrid", "statusLabel",
// "runProgressBar", and the actions "exitAction", "printAction", "stopAction",
// "saveAsAction" and, on the grid's context menu, "copyAction".
class frmResults : public QMainWindow, public RankscoutMod::ResultsDisplay {
  Q_OBJECT

 public:
  explicit frmResults(QWidget* parent = nullptr);

  // Prepares the grid, shows the window and runs `run`, asked with `inputs`,
  // into it: Stop stops the run, closing the window cancels it. Returns when
  // the run has ended; the window may be gone by then.
  void ShowRun(RankscoutMod::RankingRun& run, const RankscoutMod::SearchInputs& inputs);

  // The grid the run fills: row 0 holds the column headers, row 1 + i engine box i.
  FixedHeaderGrid& Grid() { return *resultsGrid_; }
  const FixedHeaderGrid& Grid() const { return *resultsGrid_; }

  // What the run writes: the grid's cells and widths, and the rows it has
  // written, which go into a saved file with the moment as their date.
  void SetColWidth(int col, int twips) override;
  void SetColumnLeftAligned(int col) override;
  void SetCell(int row, int col, const QString& text) override;
  void SetCellWarning(int row, int col, const QString& details) override;
  void RowWritten(int row) override;
  // The rows the run wrote as a CSV file: a header line, then one line per row
  // in grid order. False, after telling the user why, when it could not be written.
  bool SaveCsv(const QString& path);
  // The first line of every printed page: the program, its version, the run's inputs and time.
  QString PrintHeading() const;
  // What Print prints: the grid, then the previous pages of each engine the
  // run wrote, under the heading, with the status line closing it.
  results::GridText PrintText() const;

  // The status line: the run's progress while it goes on (Stop enabled), then
  // its finish line; at the end the desktop is asked to draw attention.
  void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) override;
  void ShowRunEnd(const QString& text) override;
  QString StatusText() const;

 signals:
  // The window has been unloaded; the main window is to be shown again.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StopRun();
  void SaveAs();
  void Unload();
  QByteArray CsvText() const;
  // "Rankscout <site> <date>.csv" in the user's documents folder.
  QString ProposedCsvPath() const;
  // Marks the Ranking Page cell of a written row with its engine's change
  // since the last kept run of the same words and site.
  void MarkChange(int row);
  // "1,3 on 12 Dec 2026"; empty for a row with no earlier run or not written.
  QString PreviousPagesOf(int row) const;

  FixedHeaderGrid* resultsGrid_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QProgressBar* runProgressBar_ = nullptr;
  QAction* stopAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;

  RankscoutMod::RankingRun* run_ = nullptr;  // while one runs into the window
  RankscoutMod::SearchInputs inputs_;         // what the shown run was asked
  bool unloaded_ = false;
  std::map<int, QDateTime> rowsWritten_;
  // Per engine, its result in the last kept run of the shown words and site.
  std::map<QString, history::PreviousResult> previous_;
  std::map<int, QString> previousPages_;  // per written row, for print and CSV
  QDateTime runStarted_;
};

namespace results {

// The loaded results window, or nullptr when it is not loaded.
frmResults* LoadedResults();

// Loads the results window when it is not loaded yet, hidden.
frmResults& LoadResults();

}  // namespace results

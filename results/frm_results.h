#pragma once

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
class frmResults : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmResults(QWidget* parent = nullptr);

  // The grid the run fills: row 0 holds the column headers, row 1 + i engine box i.
  FixedHeaderGrid& Grid() { return *resultsGrid_; }
  const FixedHeaderGrid& Grid() const { return *resultsGrid_; }

  // The run has written `row`: it goes into a saved file, with this moment as its date.
  void NoteRowWritten(int row);
  // The rows the run wrote as a CSV file: a header line, then one line per row
  // in grid order. False, after telling the user why, when it could not be written.
  bool SaveCsv(const QString& path);
  // The first line of every printed page: the program, its version, the run's inputs and time.
  QString PrintHeading() const;

  // The status line: the run's progress while it goes on (Stop enabled), then
  // its finish line; at the end the desktop is asked to draw attention.
  void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal);
  void ShowRunEnd(const QString& text);
  QString StatusText() const;

 signals:
  // The window has been unloaded; the main window is to be shown again.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenAtItsSetSize();
  void StopRun();
  void SaveAs();
  void Unload();
  QByteArray CsvText() const;
  // "Rankscout <site> <date>.csv" in the user's documents folder.
  QString ProposedCsvPath() const;

  FixedHeaderGrid* resultsGrid_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QProgressBar* runProgressBar_ = nullptr;
  QAction* stopAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;

  bool unloaded_ = false;
  std::map<int, QDateTime> rowsWritten_;
  QDateTime runStarted_;
};

namespace results {

// The loaded results window, or nullptr when it is not loaded.
frmResults* LoadedResults();

// Loads the results window when it is not loaded yet, hidden.
frmResults& LoadResults();

}  // namespace results

#pragma once

#include "history/history_store.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPrinter;
class QTableView;

namespace results {

class HistoryTableModel;
class RankChart;

// The History window: the kept runs of one site and words, picked from those
// kept (the most recently run first), as a table of the first page found per
// engine and run, newest first and coloured by change, and as a chart of the
// engines ticked in the table. Its controls carry object names: "queryBox",
// "historyTable", "rankChart", "statusLabel", and the actions "closeAction",
// "exportCsvAction", "printChartAction", "clearHistoryAction".
class frmHistory : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmHistory(std::unique_ptr<history::HistoryStore> store, QWidget* parent = nullptr);
  ~frmHistory() override;

  // Reads the kept runs again, showing the same site and words where they are still kept.
  void Reload();

  // The shown table as a CSV file. False, after telling the user why, when it could not be written.
  bool ExportCsv(const QString& path);
  // Print Chart: the system's print dialog chooses a printer or a PDF file for
  // `printer`, then the chart of the ticked engines is printed there.
  void PrintChart(QPrinter& printer);

 private:
  void LoadQueries(const history::KeptQuery* keep = nullptr);
  void ShowQuery(int index);
  void TickedChanged(const QModelIndex& from, const QModelIndex& to);
  void ExportAs();
  void ClearHistory();
  // "example.com — red shoes".
  QString QueryText() const;

  std::unique_ptr<history::HistoryStore> store_;
  std::vector<history::KeptQuery> queries_;
  QComboBox* queryBox_ = nullptr;
  QTableView* historyTable_ = nullptr;
  HistoryTableModel* model_ = nullptr;
  RankChart* rankChart_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QAction* exportCsvAction_ = nullptr;
  QAction* printChartAction_ = nullptr;
  QAction* clearHistoryAction_ = nullptr;
};

// Shows the History window of the history the settings name, or brings the
// open one forward; a history that cannot be opened is reported instead.
void ShowHistory();

// The open History window, or nullptr.
frmHistory* LoadedHistory();

}  // namespace results

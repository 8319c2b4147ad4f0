/*
 * Runs the History window: a picker of kept site-and-words queries, a table model of each engine's
 * first page per run, and a rank chart, all filled from a HistoryStore the window owns.
 * LoadQueries reads the queries into queries_ and fills the combo box with its signals blocked,
 * then calls ShowQuery itself. ShowQuery reads that query's runs, gives the ranking to the chart
 * and the table to the model, and ticks engines; tick changes reach the chart through
 * TickedChanged. The menu actions export, print and clear for the combo's current index, which
 * indexes queries_. A function-local OneOpenWindow keeps track of the one open window.
 */
#include "results/frm_history.h"

#include "history/history_setting.h"
#include "platform/process/atomic_file.h"
#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"
#include "platform/ui/one_open_window.h"
#include "platform/ui/window_measures.h"
#include "results/history_table_model.h"
#include "results/rank_chart.h"
#include "results/save_location.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace results {
namespace {

// Engines ticked for the chart when a site and words is shown: the first few found at all.
constexpr int kFirstTicked = 5;

// A function-local static, made on first use, so the record exists before any window asks for it.
platform::OneOpenWindow<frmHistory>& Current() {
  static platform::OneOpenWindow<frmHistory> current;
  return current;
}

}  // namespace

frmHistory::frmHistory(std::unique_ptr<history::HistoryStore> store, QWidget* parent)
    : QMainWindow(parent), store_(std::move(store)) {
  // Closing deletes the window, and the destructor then tells the one-open-window record that it
  // is gone.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Rankscout History"));

  // Each action goes straight onto the menu bar as a top-level entry, with an object name by which
  // it can be found.
  const auto add = [this](const char* name, const QString& caption, const QKeySequence& keys) {
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
  };
  QAction* closeAction = add("closeAction", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
  exportCsvAction_ = add("exportCsvAction", QStringLiteral("&Export CSV\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E));
  printChartAction_ = add("printChartAction", QStringLiteral("&Print Chart\u2026"), QKeySequence(Qt::CTRL | Qt::Key_P));
  clearHistoryAction_ = add("clearHistoryAction", QStringLiteral("C&lear History\u2026"), QKeySequence());
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  connect(exportCsvAction_, &QAction::triggered, this, &frmHistory::ExportAs);
  // The printer lives only for this call, and PrintChart shows the print dialog on it before
  // anything is printed.
  connect(printChartAction_, &QAction::triggered, this, [this] {
    QPrinter printer(QPrinter::HighResolution);
    PrintChart(printer);
  });
  connect(clearHistoryAction_, &QAction::triggered, this, &frmHistory::ClearHistory);

  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  auto* pick = new QHBoxLayout;
  auto* pickLabel = new QLabel(QStringLiteral("&Site and words:"), client);
  queryBox_ = new QComboBox(client);
  queryBox_->setObjectName(QStringLiteral("queryBox"));
  queryBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  pickLabel->setBuddy(queryBox_);
  pick->addWidget(pickLabel);
  pick->addWidget(queryBox_, 1);
  layout->addLayout(pick);

  auto* split = new QSplitter(Qt::Vertical, client);
  model_ = new HistoryTableModel(this);
  historyTable_ = new QTableView(split);
  historyTable_->setObjectName(QStringLiteral("historyTable"));
  historyTable_->setModel(model_);
  historyTable_->verticalHeader()->hide();
  // Every run's column as wide as a run's time; measuring each cell would cost seconds over a thousand runs.
  historyTable_->horizontalHeader()->setDefaultSectionSize(
      historyTable_->fontMetrics().horizontalAdvance(QStringLiteral("00 Mmm 0000 00:00")) + 12);
  historyTable_->setSelectionMode(QAbstractItemView::NoSelection);
  rankChart_ = new RankChart(split);
  rankChart_->setObjectName(QStringLiteral("rankChart"));
  split->addWidget(historyTable_);
  split->addWidget(rankChart_);
  layout->addWidget(split, 1);
  setCentralWidget(client);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusBar()->addWidget(statusLabel_, 1);

  // LoadQueries blocks this signal while it refills the box and then calls ShowQuery itself, so
  // each reload shows the query once.
  connect(queryBox_, &QComboBox::currentIndexChanged, this, &frmHistory::ShowQuery);
  // Every dataChanged from the model, the ticks ShowQuery sets included, goes to TickedChanged,
  // which acts only on column 0.
  connect(model_, &QAbstractItemModel::dataChanged, this, &frmHistory::TickedChanged);

  resize(900, 640);
  platform::CentreOnScreen(*this);
  // Called last, once every widget and connection exists, because ShowQuery uses the chart, the
  // model, the actions and the status label.
  LoadQueries();
}

frmHistory::~frmHistory() { Current().Unloading(this); }

// keep names the query to select again after a reload or a clear. When it is null or no longer
// kept, index 0 is selected. A read error is reported, but whatever Queries returned is still
// shown.
void frmHistory::LoadQueries(const history::KeptQuery* keep) {
  QString error;
  queries_ = store_->Queries(&error);
  if (!error.isEmpty()) platform::MsgBox(error, platform::MsgBoxButtons::OK, platform::ProgramTitle());
  int current = 0;
  // Without the blocker, clear() and the first addItem would each emit currentIndexChanged and
  // show a query while the box is half filled.
  const QSignalBlocker quiet(queryBox_);
  queryBox_->clear();
  for (std::size_t i = 0; i < queries_.size(); ++i) {
    const history::KeptQuery& query = queries_[i];
    queryBox_->addItem(QStringLiteral("%1 \u2014 %2").arg(query.site, query.words));
    if (keep && query.site == keep->site && query.words == keep->words) current = int(i);
  }
  // For an empty list, -1 leaves the box blank, and ShowQuery(-1) then shows an empty table and
  // disables Export and Print.
  queryBox_->setCurrentIndex(queries_.empty() ? -1 : current);
  ShowQuery(queryBox_->currentIndex());
}

void frmHistory::Reload() {
  const int index = queryBox_->currentIndex();
  // With nothing selected, a reload just selects the first query again.
  if (index < 0) return LoadQueries();
  // Copied by value because LoadQueries replaces queries_, and a reference into it would dangle.
  const history::KeptQuery shown = queries_[std::size_t(index)];
  LoadQueries(&shown);
}

void frmHistory::ShowQuery(int index) {
  // shown guards every access to queries_; an index outside the list shows an empty table.
  const bool shown = index >= 0 && index < int(queries_.size());
  std::vector<history::KeptRun> runs;  // oldest first
  if (shown) {
    QString error;
    runs = store_->Runs({queries_[index].site, queries_[index].words, {}, {}}, &error);
    if (!error.isEmpty()) platform::MsgBox(error, platform::MsgBoxButtons::OK, platform::ProgramTitle());
  }
  HistoryTable table = HistoryTableOf(std::move(runs));
  // Copied before the table is moved into the model, because the status text below still needs the
  // run times.
  const std::vector<QDateTime> times = table.ranking.runs;
  rankChart_->SetHistory(table.ranking);
  model_->SetTable(std::move(table));
  // Only the engine column is measured; the run columns keep the default width set in the
  // constructor.
  historyTable_->resizeColumnToContents(0);
  int ticked = 0;
  // Ticks at most kFirstTicked engines in row order, skipping any engine whose cells never hold a
  // Found first page. For example, with rows A (never found), B and C, only B and C are ticked.
  // Each setData reaches TickedChanged through dataChanged, and that shows the engine on the
  // chart.
  for (int e = 0; e < model_->rowCount() && ticked < kFirstTicked; ++e) {
    const auto& cells = model_->Table().cells[e];
    if (std::none_of(cells.begin(), cells.end(),
                     [](const HistoryCell& cell) { return cell.first.kind == FirstPage::Kind::Found; }))
      continue;
    model_->setData(model_->index(e, 0), Qt::Checked, Qt::CheckStateRole);
    ++ticked;
  }

  exportCsvAction_->setEnabled(shown);
  printChartAction_->setEnabled(shown);
  // Clearing stays available while any query is kept, even when none is shown.
  clearHistoryAction_->setEnabled(!queries_.empty());
  if (!shown) {
    statusLabel_->setText(QStringLiteral("No runs are kept yet."));
  } else if (times.size() == 1) {
    statusLabel_->setText(QStringLiteral("1 run, %1").arg(RunTimeText(times.front())));
  } else {
    statusLabel_->setText(QStringLiteral("%1 runs, %2 to %3")
                              .arg(times.size())
                              .arg(RunTimeText(times.front()), RunTimeText(times.back())));
  }
}

void frmHistory::TickedChanged(const QModelIndex& from, const QModelIndex& to) {
  // Only the tick column changes the chart. The model row is passed as the engine's index to the
  // chart.
  if (from.column() != 0) return;
  for (int row = from.row(); row <= to.row(); ++row) rankChart_->SetEngineShown(row, model_->Ticked(row));
}

QString frmHistory::QueryText() const { return queryBox_->currentText(); }

bool frmHistory::ExportCsv(const QString& path) {
  QString error;
  // The CSV is built from the model's table, which is what the window shows. On failure the error
  // that WriteFileAtomically filled in is shown, with the path in native form.
  if (platform::WriteFileAtomically(path, HistoryCsv(model_->Table()), &error)) return true;
  platform::MsgBox(QStringLiteral("The history could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error),
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
  return false;
}

void frmHistory::ExportAs() {
  const int index = queryBox_->currentIndex();
  if (index < 0) return;
  // The proposed name holds the site as SiteForFileName turns it and the words as they stand.
  const QString name = QStringLiteral("Rankscout history %1 %2.csv")
                           .arg(results::SiteForFileName(queries_[index].site), queries_[index].words);
  // Qt's own dialog, the same on every desktop.
  QFileDialog dialog(this, QStringLiteral("Export CSV"), results::ProposedSavePath(name),
                     QStringLiteral("CSV files (*.csv);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // A cancelled dialog or an empty selection writes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportCsv(dialog.selectedFiles().constFirst());
}

void frmHistory::PrintChart(QPrinter& printer) {
  const QString title = QStringLiteral("Rankscout History \u2014 %1").arg(QueryText());
  printer.setDocName(title);
  // Landscape is set before the dialog opens, so it is the dialog's starting choice; the user can
  // still change it.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  // Cancelling the dialog prints and reports nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!rankChart_->Print(printer, title))
    platform::MsgBox(QStringLiteral("The chart could not be printed."), platform::MsgBoxButtons::OK,
                     platform::ProgramTitle());
}

void frmHistory::ClearHistory() {
  const int index = queryBox_->currentIndex();
  if (index < 0) return;
  // Copied so it outlives LoadQueries replacing queries_ at the end.
  const history::KeptQuery query = queries_[index];
  const platform::MsgBoxResult which = platform::MsgBox(
      QStringLiteral("Clear the kept runs of %1 for \"%2\"?\n\nYes clears these %3 runs only. No clears every "
                     "kept run, of every site and words. Cancel clears nothing.")
          .arg(query.site, query.words)
          .arg(query.runs),
      platform::MsgBoxButtons::YesNoCancel, platform::ProgramTitle());
  // Yes clears this query and No clears every query; only No asks a second confirmation before
  // ClearAll.
  if (which == platform::MsgBoxResult::Cancel) return;
  if (which == platform::MsgBoxResult::No &&
      platform::MsgBox(QStringLiteral("Clear every kept run, of every site and words? This cannot be undone."),
                       platform::MsgBoxButtons::YesNo, platform::ProgramTitle()) != platform::MsgBoxResult::Yes)
    return;
  QString error;
  const bool cleared = which == platform::MsgBoxResult::Yes ? store_->Clear(query.site, query.words, &error)
                                                            : store_->ClearAll(&error);
  if (!cleared) platform::MsgBox(error, platform::MsgBoxButtons::OK, platform::ProgramTitle());
  // Reloads even after a failed clear, selecting the same site and words again if they are still
  // kept, otherwise the first query.
  LoadQueries(&query);
}

void ShowHistory() {
  std::unique_ptr<history::HistoryStore> store;
  // With a window open, store stays null and the open window re-reads its own store.
  if (frmHistory* open = Current().Loaded()) {
    open->Reload();  // runs kept since it opened
  } else {
    // Kept runs can be read back also while new runs are not kept.
    QString problem;
    store = history::HistoryStore::Open(history::HistoryLocation(history::ReadHistorySetting()), &problem);
    if (!store) {
      platform::MsgBox(problem, platform::MsgBoxButtons::OK, platform::ProgramTitle());
      return;
    }
  }
  // The factory captures store by reference, so it can only be used within this call; it moves
  // whatever store holds into a new window.
  Current().Show([&store] { return new frmHistory(std::move(store)); });
}

frmHistory* LoadedHistory() { return Current().Loaded(); }

}  // namespace results

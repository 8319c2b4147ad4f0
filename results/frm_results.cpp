/*
 * Runs the Results window: a FixedHeaderGrid with one fixed row and one fixed column, into which a
 * ranking run writes its engines' rows, together with a status label, a progress bar and the Stop,
 * Print, Save As and Copy actions. ShowRun is the entry point. It prepares the grid, reads the
 * previous results for the same site and words from the history, and runs the search within the
 * call, with a HistoryKeeper given the store, the run and a ResultsGridWriter. Each written row
 * reaches RowWritten, which marks the change since the previous run and records the time for the
 * CSV and the printout. Every close goes through Unload, which cancels a run, empties the grid and
 * forgets the window, so the next load builds a fresh one.
 */
#include "results/frm_results.h"

#include "history/history_keeper.h"
#include "history/history_setting.h"
#include "platform/ui/one_open_window.h"
#include "platform/ui/placed_layout.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"
#include "history/rank_change.h"
#include "results/change_look.h"
#include "results/fixed_header_grid.h"
#include "results/results_print.h"
#include "results/save_location.h"
#include "platform/process/atomic_file.h"
#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"
#include "search/results_csv.h"
#include "search/results_grid.h"
#include "platform/web/network_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using RankscoutMod::kResultsColumns;
using RankscoutMod::kResultsRows;

// The "Checked" column's width is added to the window and the grid, so all
// five columns show side by side.
constexpr int kCheckedTwips = RankscoutMod::kResultsColumnTwips[RankscoutMod::kCheckedColumn];

// The previous pages in print: "1,3 on 12 Dec 2026".
constexpr int kPreviousPagesTwips = 2400;

// A function-local static, made on first use, that records the one loaded window.
platform::OneOpenWindow<frmResults>& Current() {
  static platform::OneOpenWindow<frmResults> current;
  return current;
}

}  // namespace

frmResults::frmResults(QWidget* parent) : QMainWindow(parent) {
  // Closing deletes the window; Unload, which closeEvent always runs, tells the one-open-window
  // record first.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Rankscout Results"));

  const auto add = [this](const char* name, const QString& caption) {
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  QAction* exitAction = add("exitAction", QStringLiteral("E&xit"));
  exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  QAction* printAction = add("printAction", QStringLiteral("&Print"));
  printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  stopAction_ = add("stopAction", QStringLiteral("S&top"));
  // Escape stops the run; the action is enabled only while progress is shown.
  stopAction_->setShortcut(Qt::Key_Escape);
  stopAction_->setEnabled(false);
  saveAsAction_ = add("saveAsAction", QStringLiteral("Save &As\u2026"));
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Disabled until RowWritten enables it on the first written row.
  saveAsAction_->setEnabled(false);
  // On the grid's context menu, with Save As.
  auto* copyAction = new QAction(QStringLiteral("&Copy"), this);
  copyAction->setObjectName(QStringLiteral("copyAction"));
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  // PrintText is read when Print is chosen, so printing during a run shows only what has been
  // written so far.
  connect(printAction, &QAction::triggered, this, [this] { results::PrintGrid(PrintText(), this); });
  connect(stopAction_, &QAction::triggered, this, &frmResults::StopRun);
  connect(saveAsAction_, &QAction::triggered, this, &frmResults::SaveAs);

  // The grid takes any room beyond the measured size, and scrolls within less.
  auto* client = new QWidget(this);
  client->setMinimumSize(platform::TwipsSize(4800, 2400));
  setCentralWidget(client);
  // Positions below are in twips within this design area. GrowWidth and GrowHeight let a placed
  // widget take the extra room when the window is larger.
  auto* placed = new platform::PlacedLayout(client, 10350 + kCheckedTwips, 6255);
  placed->PlacePixels(platform::MakeRuleLine(client, {}, client->palette().color(QPalette::Shadow)),
                      QRect(0, 0, platform::Twips(10320 + kCheckedTwips), 1), platform::PlacedLayout::GrowWidth);

  // Starts with kResultsRows rows; ShowRun adds rows for the user's engines.
  resultsGrid_ = placed->Place(new FixedHeaderGrid(kResultsRows, kResultsColumns, 1, 1),
                               {240, 240, 9855 + kCheckedTwips, 5775},
                               platform::PlacedLayout::GrowWidth | platform::PlacedLayout::GrowHeight);
  resultsGrid_->setObjectName(QStringLiteral("resultsGrid"));
  resultsGrid_->setFont(platform::DialogFont(8.25));
  connect(copyAction, &QAction::triggered, resultsGrid_, &FixedHeaderGrid::CopySelection);
  resultsGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is built on the stack for each request. Its Save As is the menu bar's own action, so
  // it stays disabled until a row is written.
  connect(resultsGrid_, &QWidget::customContextMenuRequested, this, [this, copyAction](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(copyAction);
    menu.addAction(saveAsAction_);
    menu.exec(resultsGrid_->viewport()->mapToGlobal(at));
  });

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  runProgressBar_ = new QProgressBar(this);
  runProgressBar_->setObjectName(QStringLiteral("runProgressBar"));
  runProgressBar_->setMaximumWidth(platform::Twips(2400));
  // The bar counts in thousandths, so any number of pages fits its range.
  runProgressBar_->setRange(0, 1000);
  runProgressBar_->hide();
  statusBar()->addWidget(statusLabel_, 1);
  statusBar()->addPermanentWidget(runProgressBar_);

  platform::OpenAtPreferredSize(*this);
}

void frmResults::ShowRun(RankscoutMod::RankingRun& run, const RankscoutMod::SearchInputs& inputs) {
  RankscoutMod::PrepareResultsGrid(*this);
  // The user's engines have rows after the fixed ones.
  resultsGrid_->setRowCount(kResultsRows + static_cast<int>(inputs.userEngines.size()));
  show();
  inputs_ = inputs;
  // Stop and MarkChange act through run_, which points at the caller's run only while Run is in
  // progress.
  run_ = &run;
  // Closing the window cancels the run, and the window may be deleted before it returns.
  const QPointer<frmResults> window(this);
  RankscoutMod::ResultsGridWriter writer(run, *this, inputs.boxes.captions);
  // The run is kept beside the grid; a history that fails says so once the run is over.
  QString historyProblem;
  // store may be null when the history cannot be opened; then previous_ is not read and the keeper
  // is given a null pointer.
  const std::unique_ptr<history::HistoryStore> store = history::OpenSettingsHistory(&historyProblem);
  // Read before the run keeps its first engine: each row is compared with the run before this one.
  if (store) previous_ = store->LatestResults(inputs.webSite, inputs.searchWords);
  history::HistoryKeeper keeper(store.get(), run, history::kDesktopProgram, &writer,
                                [&historyProblem](const QString& problem) { historyProblem = problem; });
  // Rows and progress arrive through the writer and the keeper while this call runs.
  run.Run(&keeper);
  // run_ is touched only while the QPointer still holds the window. historyProblem is a local, so
  // it can still be reported after the window is gone.
  if (window) run_ = nullptr;
  if (!historyProblem.isEmpty())
    platform::MsgBox(historyProblem, platform::MsgBoxButtons::OK, platform::ProgramTitle());
}

// With no run in progress, Stop does nothing.
void frmResults::StopRun() {
  if (run_) run_->Stop();
}

void frmResults::SetColWidth(int col, int twips) { resultsGrid_->SetColWidthTwips(col, twips); }

void frmResults::SetColumnLeftAligned(int col) { resultsGrid_->SetColumnLeftAligned(col); }

void frmResults::SetCell(int row, int col, const QString& text) { resultsGrid_->SetTextMatrix(row, col, text); }

void frmResults::SetCellWarning(int row, int col, const QString& details) {
  resultsGrid_->SetCellWarning(row, col, details);
}

// MarkChange runs first, so previousPages_ is ready before the row can be saved or printed. The
// first row's time also becomes the run start if progress has not set one already.
void frmResults::RowWritten(int row) {
  MarkChange(row);
  // Indexed by row, so a row written twice keeps one entry with its latest time.
  rowsWritten_[row] = QDateTime::currentDateTime();
  if (!runStarted_.isValid()) runStarted_ = rowsWritten_[row];
  saveAsAction_->setEnabled(true);
}

void frmResults::MarkChange(int row) {
  if (!run_) return;
  const auto& engines = run_->request().engines;
  // Finds the engine whose box + 1 equals the row, since row 0 is the fixed header row; box 2
  // fills row 3. A row with no matching engine gets no mark.
  const auto ask = std::find_if(engines.begin(), engines.end(), [row](const auto& e) { return e.box + 1 == row; });
  if (ask == engines.end()) return;
  // previous_ is keyed by engine caption; an engine absent from the previous run is compared with
  // no previous result.
  const auto found = previous_.find(ask->caption);
  std::optional<history::PreviousResult> previous;
  if (found != previous_.end()) previous = found->second;
  const history::EngineChange change = history::ChangeSince(
      history::KeptEngineOf(ask->caption, run_->results()[std::size_t(ask - engines.begin())]), previous);
  previousPages_[row] = results::PreviousPagesText(previous);
  // The mark goes in column 1, the same column Unload clears.
  resultsGrid_->SetCellMark(row, 1, results::ChangeMark(change.change), results::ChangeToolTip(change));
}

QByteArray frmResults::CsvText() const {
  // Each line holds the grid's kResultsColumns cells, then the row's write time, then its previous
  // pages.
  QByteArray text = RankscoutMod::CsvLine(RankscoutMod::ResultsCsvHeader() << RankscoutMod::kPreviousPagesHeader);
  // Only rows written during the run are saved, in the order rowsWritten_ iterates.
  for (const auto& [row, written] : rowsWritten_) {
    QStringList fields;
    for (int col = 0; col < kResultsColumns; ++col) fields << resultsGrid_->TextMatrix(row, col);
    fields << RankscoutMod::CsvDate(written) << PreviousPagesOf(row);
    text += RankscoutMod::CsvLine(fields);
  }
  return text;
}

QString frmResults::ProposedCsvPath() const {
  return results::ProposedSavePath(QStringLiteral("Rankscout %1 %2.csv")
                                       .arg(results::SiteForFileName(inputs_.webSite),
                                            QDate::currentDate().toString(Qt::ISODate)));
}

bool frmResults::SaveCsv(const QString& path) {
  QString error;
  if (platform::WriteFileAtomically(path, CsvText(), &error)) return true;
  platform::MsgBox(QStringLiteral("The results could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error),
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
  return false;
}

void frmResults::SaveAs() {
  // Nothing is offered before the first row is written, even when Save As is reached from the
  // context menu.
  if (rowsWritten_.empty()) return;
  // Qt's own dialog, the same on every desktop.
  QFileDialog dialog(this, QStringLiteral("Save As"), ProposedCsvPath(),
                     QStringLiteral("CSV files (*.csv);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  // The status bar message confirms the save only when the write succeeded.
  if (SaveCsv(path)) statusBar()->showMessage(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path)));
}

results::GridText frmResults::PrintText() const {
  results::GridText text = results::ReadGridText(*resultsGrid_);
  text.pageHeading = PrintHeading();
  text.closingLine = StatusText();
  // The printout has one column more than the grid, for the previous pages, 2400 twips wide. Row 0
  // gets that column's heading, and other rows get their text or an empty string.
  text.columnWidths.append(platform::Twips(kPreviousPagesTwips));
  for (int row = 0; row < text.rows.size(); ++row)
    text.rows[row].append(row == 0 ? RankscoutMod::kPreviousPagesHeader : PreviousPagesOf(row));
  return text;
}

QString frmResults::PreviousPagesOf(int row) const {
  const auto previous = previousPages_.find(row);
  return previous == previousPages_.end() ? QString() : previous->second;
}

QString frmResults::PrintHeading() const {
  // Falls back to the current time when printing before the run has started.
  const QDateTime run = runStarted_.isValid() ? runStarted_ : QDateTime::currentDateTime();
  return QStringLiteral("%1 %2 \u2014 search words: %3 \u2014 web site: %4 \u2014 pages: %5 \u2014 %6")
      .arg(platform::ProgramTitle(), platform::ProgramVersion(), inputs_.searchWords, inputs_.webSite,
           QString::number(inputs_.pagesToSearch, 'g', QLocale::FloatingPointShortest),
           QLocale().toString(run, QLocale::ShortFormat));
}

void frmResults::ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) {
  // The first progress report starts the run clock if no row has been written yet.
  if (!runStarted_.isValid()) runStarted_ = QDateTime::currentDateTime();
  statusLabel_->setText(text);
  // Scaled to thousandths and capped at pagesTotal, computed in long long before narrowing: 7 of
  // 20 pages gives 350, and a total of zero shows 0.
  runProgressBar_->setValue(pagesTotal > 0 ? int(1000 * std::min(pagesDone, pagesTotal) / pagesTotal) : 0);
  runProgressBar_->show();
  stopAction_->setEnabled(true);
}

void frmResults::ShowRunEnd(const QString& text) {
  statusLabel_->setText(text);
  runProgressBar_->hide();
  stopAction_->setEnabled(false);
  // Draws the user's attention only when the window is not the active one.
  if (!isActiveWindow()) QApplication::alert(this);
}

QString frmResults::StatusText() const { return statusLabel_->text(); }

void frmResults::closeEvent(QCloseEvent* event) {
  // Every way of closing runs the same unload, and the close is never cancelled.
  Unload();
  event->accept();
}

void frmResults::Unload() {
  // Guarded so a close after an explicit Unload, or a second close, runs the unload once.
  if (unloaded_) return;
  unloaded_ = true;
  // A run that goes on writes nothing more, and asks for no further page.
  if (run_) std::exchange(run_, nullptr)->Cancel();
  // Starts at row 1 so the header row keeps its captions; each row's warning and change mark are
  // cleared as well.
  for (int row = 1; row < resultsGrid_->rowCount(); ++row) {
    for (int col = 0; col < kResultsColumns; ++col) resultsGrid_->SetTextMatrix(row, col, QString());
    resultsGrid_->SetCellWarning(row, RankscoutMod::kCheckedColumn, QString());
    resultsGrid_->SetCellMark(row, 1, QIcon(), QString());
  }
  platform::EmptyCacheAndCookies();
  // Unloaded: a later Find Ranking loads a fresh window.
  Current().Unloading(this);
  hide();
  // Emitted last, after the window is hidden and forgotten.
  emit Unloaded();
}

namespace results {

frmResults* LoadedResults() { return Current().Loaded(); }

frmResults& LoadResults() {
  // Load is handed a factory that makes a fresh window.
  return Current().Load([] { return new frmResults; });
}

}  // namespace results

#include "results/frm_results.h"

#include "platform/ui/one_open_window.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"
#include "results/fixed_header_grid.h"
#include "results/results_print.h"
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
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>

#include <utility>

namespace {

using RankscoutMod::kResultsColumns;
using RankscoutMod::kResultsRows;

// The "Checked" column's width is added to the window and the grid, so all
// five columns show side by side.
constexpr int kCheckedTwips = RankscoutMod::kResultsColumnTwips[RankscoutMod::kCheckedColumn];

// The window's client area: it opens at its set size and, when the window is
// resized or maximised, the grid grows and shrinks with it, keeping its margins.
class ResultsClient : public QWidget {
 public:
  explicit ResultsClient(QWidget* parent) : QWidget(parent) {
    setMinimumSize(platform::TwipsSize(4800, 2400));
  }
  QSize sizeHint() const override { return platform::TwipsSize(10350 + kCheckedTwips, 6255); }
  QFrame* line = nullptr;
  QWidget* grid = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const QSize size = this->size();
    if (line) line->setGeometry(0, 0, size.width() - platform::Twips(30), 1);
    if (grid) {
      const QRect at = platform::TwipsRect(240, 240, 9855 + kCheckedTwips, 5775);
      const QSize margin = sizeHint() - QSize(at.right() + 1, at.bottom() + 1);
      grid->setGeometry(at.left(), at.top(), size.width() - at.left() - margin.width(),
                        size.height() - at.top() - margin.height());
    }
  }
};

platform::OneOpenWindow<frmResults>& Current() {
  static platform::OneOpenWindow<frmResults> current;
  return current;
}

}  // namespace

frmResults::frmResults(QWidget* parent) : QMainWindow(parent) {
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
  stopAction_->setShortcut(Qt::Key_Escape);
  stopAction_->setEnabled(false);
  saveAsAction_ = add("saveAsAction", QStringLiteral("Save &As\u2026"));
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveAsAction_->setEnabled(false);
  // On the grid's context menu, with Save As.
  auto* copyAction = new QAction(QStringLiteral("&Copy"), this);
  copyAction->setObjectName(QStringLiteral("copyAction"));
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  connect(printAction, &QAction::triggered, this,
          [this] { results::PrintGrid(*resultsGrid_, PrintHeading(), StatusText(), this); });
  connect(stopAction_, &QAction::triggered, this, &frmResults::StopRun);
  connect(saveAsAction_, &QAction::triggered, this, &frmResults::SaveAs);

  auto* client = new ResultsClient(this);
  setCentralWidget(client);

  client->line = platform::MakeRuleLine(client, QRect(0, 0, platform::Twips(10320 + kCheckedTwips), 1),
                                        client->palette().color(QPalette::Shadow));

  resultsGrid_ = new FixedHeaderGrid(kResultsRows, kResultsColumns, 1, 1, client);
  resultsGrid_->setObjectName(QStringLiteral("resultsGrid"));
  resultsGrid_->setGeometry(platform::TwipsRect(240, 240, 9855 + kCheckedTwips, 5775));
  resultsGrid_->setFont(platform::DialogFont(8.25));
  client->grid = resultsGrid_;
  connect(copyAction, &QAction::triggered, resultsGrid_, &FixedHeaderGrid::CopySelection);
  resultsGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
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

  OpenAtItsSetSize();
}

void frmResults::OpenAtItsSetSize() {
  // The set size, not adjustSize's: that would cap the window at part of a small screen.
  resize(sizeHint());
  layout()->activate();  // the client takes its size now, not only once shown
  platform::CentreOnScreen(*this);
}

void frmResults::ShowRun(RankscoutMod::RankingRun& run, const RankscoutMod::SearchInputs& inputs) {
  RankscoutMod::PrepareResultsGrid(*this);
  // The user's engines have rows after the fixed ones.
  resultsGrid_->setRowCount(kResultsRows + static_cast<int>(inputs.userEngines.size()));
  show();
  inputs_ = inputs;
  run_ = &run;
  // Closing the window cancels the run, and the window may be deleted before it returns.
  const QPointer<frmResults> window(this);
  RankscoutMod::ResultsGridWriter writer(run, *this, inputs.boxes.captions);
  run.Run(&writer);
  if (window) run_ = nullptr;
}

void frmResults::StopRun() {
  if (run_) run_->Stop();
}

void frmResults::SetColWidth(int col, int twips) { resultsGrid_->SetColWidthTwips(col, twips); }

void frmResults::SetColumnLeftAligned(int col) { resultsGrid_->SetColumnLeftAligned(col); }

void frmResults::SetCell(int row, int col, const QString& text) { resultsGrid_->SetTextMatrix(row, col, text); }

void frmResults::SetCellWarning(int row, int col, const QString& details) {
  resultsGrid_->SetCellWarning(row, col, details);
}

void frmResults::RowWritten(int row) {
  rowsWritten_[row] = QDateTime::currentDateTime();
  if (!runStarted_.isValid()) runStarted_ = rowsWritten_[row];
  saveAsAction_->setEnabled(true);
}

QByteArray frmResults::CsvText() const {
  QByteArray text = RankscoutMod::CsvLine(RankscoutMod::ResultsCsvHeader());
  for (const auto& [row, written] : rowsWritten_) {
    QStringList fields;
    for (int col = 0; col < kResultsColumns; ++col) fields << resultsGrid_->TextMatrix(row, col);
    fields << RankscoutMod::CsvDate(written);
    text += RankscoutMod::CsvLine(fields);
  }
  return text;
}

QString frmResults::ProposedCsvPath() const {
  QString site = inputs_.webSite;
  // The site names the file: no folder separators, no control characters.
  for (QChar& c : site)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  const QString name = QStringLiteral("Rankscout %1 %2.csv").arg(site, QDate::currentDate().toString(Qt::ISODate));
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

bool frmResults::SaveCsv(const QString& path) {
  QString error;
  if (platform::WriteFileAtomically(path, CsvText(), &error)) return true;
  platform::MsgBox(QStringLiteral("The results could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error),
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
  return false;
}

void frmResults::SaveAs() {
  if (rowsWritten_.empty()) return;
  // Qt's own dialog, the same on every desktop.
  QFileDialog dialog(this, QStringLiteral("Save As"), ProposedCsvPath(),
                     QStringLiteral("CSV files (*.csv);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveCsv(dialog.selectedFiles().constFirst());
}

QString frmResults::PrintHeading() const {
  const QDateTime run = runStarted_.isValid() ? runStarted_ : QDateTime::currentDateTime();
  return QStringLiteral("%1 %2 \u2014 search words: %3 \u2014 web site: %4 \u2014 pages: %5 \u2014 %6")
      .arg(platform::ProgramTitle(), platform::ProgramVersion(), inputs_.searchWords, inputs_.webSite,
           QString::number(inputs_.pagesToSearch, 'g', QLocale::FloatingPointShortest),
           QLocale().toString(run, QLocale::ShortFormat));
}

void frmResults::ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) {
  if (!runStarted_.isValid()) runStarted_ = QDateTime::currentDateTime();
  statusLabel_->setText(text);
  runProgressBar_->setValue(pagesTotal > 0 ? int(1000 * std::min(pagesDone, pagesTotal) / pagesTotal) : 0);
  runProgressBar_->show();
  stopAction_->setEnabled(true);
}

void frmResults::ShowRunEnd(const QString& text) {
  statusLabel_->setText(text);
  runProgressBar_->hide();
  stopAction_->setEnabled(false);
  if (!isActiveWindow()) QApplication::alert(this);
}

QString frmResults::StatusText() const { return statusLabel_->text(); }

void frmResults::closeEvent(QCloseEvent* event) {
  // Every way of closing runs the same unload, and the close is never cancelled.
  Unload();
  event->accept();
}

void frmResults::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // A run that goes on writes nothing more, and asks for no further page.
  if (run_) std::exchange(run_, nullptr)->Cancel();
  for (int row = 1; row < resultsGrid_->rowCount(); ++row) {
    for (int col = 0; col < kResultsColumns; ++col) resultsGrid_->SetTextMatrix(row, col, QString());
    resultsGrid_->SetCellWarning(row, RankscoutMod::kCheckedColumn, QString());
  }
  platform::EmptyCacheAndCookies();
  // Unloaded: a later Find Ranking loads a fresh window.
  Current().Unloading(this);
  hide();
  emit Unloaded();
}

namespace results {

frmResults* LoadedResults() { return Current().Loaded(); }

frmResults& LoadResults() {
  return Current().Load([] { return new frmResults; });
}

}  // namespace results

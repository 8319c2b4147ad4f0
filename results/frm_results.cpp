#include "results/frm_results.h"

#include "platform/ui/one_open_window.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"
#include "results/flex_grid.h"
#include "results/results_print.h"
#include "search/search_run.h"
#include "search/search_state.h"
#include "search/url_cache_purge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

namespace {

using RankscoutMod::kResultsColumns;
using RankscoutMod::kResultsRows;

// The "Checked" column's width is added to the window and the grid, so all
// five columns show side by side.
constexpr int kCheckedTwips = 3300;

platform::OneOpenWindow<frmResults>& Current() {
  static platform::OneOpenWindow<frmResults> current;
  return current;
}

}  // namespace

frmResults::frmResults(QWidget* parent) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Rankscout Results"));

  mnuExit = menuBar()->addAction(QStringLiteral("Exit"));
  mnuPrint = menuBar()->addAction(QStringLiteral("Print"));
  mnuStop = menuBar()->addAction(QStringLiteral("Stop"));
  mnuStop->setShortcut(Qt::Key_Escape);
  mnuStop->setEnabled(false);
  connect(mnuExit, &QAction::triggered, this, &frmResults::mnuExit_Click);
  connect(mnuPrint, &QAction::triggered, this,
          [this] { results::PrintGrid(*MSHFlexGrid1, StatusText(), this); });
  connect(mnuStop, &QAction::triggered, this, &frmResults::mnuStop_Click);

  auto* client = new QWidget(this);
  client->setFixedSize(platform::TwipsSize(10350 + kCheckedTwips, 6255));
  setCentralWidget(client);

  Line1 = platform::MakeRuleLine(client, QRect(0, 0, platform::Twips(10320 + kCheckedTwips), 1),
                                 client->palette().color(QPalette::Shadow));

  MSHFlexGrid1 = new FlexGrid(kResultsRows, kResultsColumns, 1, 1, client);
  MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
  MSHFlexGrid1->setGeometry(platform::TwipsRect(240, 240, 9855 + kCheckedTwips, 5775));
  MSHFlexGrid1->setFont(platform::DialogFont(8.25));

  StatusLine = new QLabel(this);
  RunProgress = new QProgressBar(this);
  RunProgress->setMaximumWidth(platform::Twips(2400));
  RunProgress->hide();
  statusBar()->addWidget(StatusLine, 1);
  statusBar()->addPermanentWidget(RunProgress);

  Form_Load();
}

void frmResults::Form_Load() {
  adjustSize();
  platform::CentreOnScreen(*this);
}

void frmResults::mnuExit_Click() { close(); }

void frmResults::mnuStop_Click() { RankscoutMod::StopRankingSearch(); }

void frmResults::ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) {
  StatusLine->setText(text);
  // The bar counts in thousandths, so any number of pages fits its range.
  RunProgress->setRange(0, 1000);
  RunProgress->setValue(pagesTotal > 0 ? int(1000 * std::min(pagesDone, pagesTotal) / pagesTotal) : 0);
  RunProgress->show();
  mnuStop->setEnabled(true);
}

void frmResults::ShowRunEnd(const QString& text) {
  StatusLine->setText(text);
  RunProgress->hide();
  mnuStop->setEnabled(false);
  if (!isActiveWindow()) QApplication::alert(this);
}

QString frmResults::StatusText() const { return StatusLine->text(); }

void frmResults::closeEvent(QCloseEvent* event) {
  // Every way of closing runs the same unload, and the close is never cancelled.
  Unload();
  event->accept();
}

void frmResults::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  using RankscoutMod::EngineIndex;
  for (EngineIndex = 1; EngineIndex < kResultsRows; ++EngineIndex) {
    for (int col = 0; col < kResultsColumns; ++col) {
      MSHFlexGrid1->SetTextMatrix(EngineIndex, col, QString());
      MSHFlexGrid1->SetCellWarning(EngineIndex, col, QString());
    }
  }
  RankscoutMod::PurgeUrlCache();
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

/*
 * Serves the search run's view through the main window and the results window. Main-window
 * questions go to frmMainForm's public getters, by box index. Every results call first asks
 * results::LoadedResults for the window and does nothing when there is none, so writes made before
 * LoadResults, or after the window is gone, are dropped.
 */
#include "app/search_view_adapter.h"

#include "app/main_window.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"

#include <QCheckBox>

// An index with no box reads as an empty caption.
QString SearchViewAdapter::EngineCaption(int index) const {
  const QCheckBox* box = main_.EngineBox(index);
  return box ? box->text() : QString();
}

// An index with no box reads as unticked.
bool SearchViewAdapter::EngineTicked(int index) const {
  const QCheckBox* box = main_.EngineBox(index);
  return box && box->isChecked();
}

QString SearchViewAdapter::SearchWordsText() const { return main_.SearchWordsText(); }
QString SearchViewAdapter::WebSiteText() const { return main_.WebSiteText(); }

void SearchViewAdapter::LoadResults() {
  // Unloading the results window brings the main window back.
  QObject::connect(&results::LoadResults(), &frmResults::Unloaded, &main_, &QWidget::show,
                   Qt::UniqueConnection);
}

void SearchViewAdapter::SetResultsColWidth(int col, int twips) {
  if (frmResults* window = results::LoadedResults()) window->Grid().SetColWidthTwips(col, twips);
}

void SearchViewAdapter::SetResultsColumnLeftAligned(int col) {
  if (frmResults* window = results::LoadedResults()) window->Grid().SetColumnLeftAligned(col);
}

void SearchViewAdapter::SetResultsCell(int row, int col, const QString& text) {
  if (frmResults* window = results::LoadedResults()) window->Grid().SetTextMatrix(row, col, text);
}

void SearchViewAdapter::SetResultsCellWarning(int row, int col, const QString& details) {
  if (frmResults* window = results::LoadedResults()) window->Grid().SetCellWarning(row, col, details);
}

void SearchViewAdapter::ResultsRowWritten(int row) {
  if (frmResults* window = results::LoadedResults()) window->NoteRowWritten(row);
}

void SearchViewAdapter::ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) {
  if (frmResults* window = results::LoadedResults()) window->ShowRunProgress(text, pagesDone, pagesTotal);
}

void SearchViewAdapter::ShowRunEnd(const QString& text) {
  if (frmResults* window = results::LoadedResults()) window->ShowRunEnd(text);
}

// True only when a results window is loaded and visible.
bool SearchViewAdapter::ResultsShown() const {
  const frmResults* window = results::LoadedResults();
  return window && window->isVisible();
}

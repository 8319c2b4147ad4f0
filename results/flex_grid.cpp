/*
 * Turns a QTableWidget into a grid with fixed headers. Qt's own headers are hidden, and the first
 * fixedRows rows and fixedCols columns are ordinary cells drawn in the palette's button colours.
 * Cells are made only when first written, through CellItem, so a cell that was never written reads
 * back as an empty string. Left alignment is remembered per column, so cells written later take it
 * too.
 */
#include "results/flex_grid.h"

#include "platform/ui/window_measures.h"

#include <QHeaderView>
#include <QStyle>

FlexGrid::FlexGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QTableWidget(rows, cols, parent), fixedRows_(fixedRows), fixedCols_(fixedCols) {
  // The fixed row and column are cells of the grid itself, so hide Qt's own headers.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Row height is the font's line height at construction plus 4 pixels; a later font change does
  // not resize the rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
}

// Returns the existing item or makes one. A fixed cell gets only ItemIsEnabled, so it can be
// neither selected nor edited, and it gets the button colours of the palette in use when it is
// made.
QTableWidgetItem* FlexGrid::CellItem(int row, int col) {
  QTableWidgetItem* cell = item(row, col);
  if (cell) return cell;
  cell = new QTableWidgetItem;
  if (IsFixed(row, col)) {
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(palette().button());
    cell->setForeground(palette().buttonText());
  }
  setItem(row, col, cell);
  return cell;
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  // Writes outside the table are dropped, so no item is ever made out of range.
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = CellItem(row, col);
  cell->setText(text);
  if (columnLeftAligned_.value(col)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::SetCellWarning(int row, int col, const QString& details) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = CellItem(row, col);
  cell->setToolTip(details);
  if (details.isEmpty()) {
    cell->setIcon(QIcon());
    // Clearing drops the item's background role altogether, so the view's own background shows.
    cell->setData(Qt::BackgroundRole, QVariant());
    return;
  }
  cell->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  cell->setBackground(QColor(255, 243, 205));  // a soft amber, readable with the palette's text
}

bool FlexGrid::CellWarned(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  // Only the icon is checked to tell whether a cell is warned; the background is not looked at.
  return cell && !cell->icon().isNull();
}

void FlexGrid::SetColWidthTwips(int col, int twips) { setColumnWidth(col, platform::Twips(twips)); }

// The setting is remembered for cells written later and applied at once to the cells that already
// exist. Empty positions take it when SetTextMatrix makes them.
void FlexGrid::SetColumnLeftAligned(int col) {
  columnLeftAligned_.insert(col, true);
  for (int row = 0; row < rowCount(); ++row)
    if (QTableWidgetItem* cell = item(row, col)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

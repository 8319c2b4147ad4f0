/*
 * A QTableWidget whose first fixedRows_ rows and fixedCols_ columns stay in place while the rest
 * scrolls. Three frameless QTableViews (top, left and corner) lie over its viewport and share its
 * model, selection model and delegate, so they show the same cells and the same selection. The top
 * pane follows the horizontal scroll bar, the left pane the vertical one, and the corner neither.
 * PlacePanes resizes and restacks them after each section resize or geometry update. The grid
 * filters the panes' viewports, so wheel turns, column-border drags, double-click fitting and
 * tooltips work there too.
 */
#include "results/fixed_header_grid.h"

#include "platform/ui/readable_colours.h"
#include "platform/ui/window_measures.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Marks a warned cell; its colours come from the palette when it is painted,
// so they follow a change of theme.
constexpr int kWarningRole = Qt::UserRole + 1;
// How near a column border the pointer grips it, in pixels either side.
constexpr int kBorderGrip = 3;
// Smallest width, in pixels, that a dragged or fitted column can get.
constexpr int kNarrowestColumn = 8;

// Paints warned cells in the palette's warning background, with a text colour chosen to read on
// it. Other cells keep the style's colours.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(kWarningRole).toBool()) return;
    const QColor background = platform::WarningBackground(option->palette);
    option->backgroundBrush = background;
    option->palette.setColor(QPalette::Text, platform::ReadableText(option->palette, background));
  }
};

}  // namespace

FixedHeaderGrid::FixedHeaderGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QTableWidget(rows, cols, parent), fixedRows_(fixedRows), fixedCols_(fixedCols) {
  // The fixed row and column are cells of the grid itself, so hide Qt's own headers.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  // The grid owns this delegate. MakePane hands the same one to every pane, so it must be set
  // before the panes are made.
  setItemDelegate(new CellDelegate(this));
  // By pixel, so a row or column scrolled under the fixed ones is only covered, never skipped.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  // The panes are made after the delegate and the selection mode, because each pane copies them.
  // The corner comes last, since updateGeometries and eventFilter take a set cornerPane_ to mean
  // that all three exist.
  topPane_ = MakePane();
  leftPane_ = MakePane();
  cornerPane_ = MakePane();
  // Each pane is linked on one axis only: the top pane scrolls sideways, the left pane up and
  // down, and the corner never.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, topPane_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, leftPane_->verticalScrollBar(),
          &QScrollBar::setValue);
  // PlacePanes gives the panes every width and height the grid has.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FixedHeaderGrid::PlacePanes);
  connect(verticalHeader(), &QHeaderView::sectionResized, this, &FixedHeaderGrid::PlacePanes);
  PlacePanes();
}

QTableView* FixedHeaderGrid::MakePane() {
  auto* pane = new QTableView(this);
  // Sharing the model and the selection model means a cell selected in a pane is selected in the
  // grid, and both show the same item.
  pane->setModel(model());
  pane->setSelectionModel(selectionModel());
  pane->setSelectionMode(selectionMode());
  pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Keyboard focus stays on the grid, so every key, Copy included, reaches its keyPressEvent.
  pane->setFocusPolicy(Qt::NoFocus);
  // A pane never scrolls to the current cell on its own: only the grid's scroll bars move it.
  pane->setAutoScroll(false);
  pane->setWordWrap(false);
  pane->setItemDelegate(itemDelegate());
  // The pointer over a header row's column border shows that it can be dragged.
  pane->viewport()->setMouseTracking(true);
  pane->horizontalHeader()->hide();
  pane->verticalHeader()->hide();
  pane->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  pane->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  pane->setFrameShape(QFrame::NoFrame);
  // Wheel turns and right clicks on a pane work the grid, as on its own cells.
  pane->viewport()->installEventFilter(this);
  pane->setContextMenuPolicy(Qt::NoContextMenu);
  connect(pane, &QTableView::pressed, this, [this](const QModelIndex& index) { setCurrentIndex(index); });
  return pane;
}

// Sums the heights of the fixed rows that exist. For example, fixedRows_ 2 on a one-row grid with
// row height 22 gives 22.
int FixedHeaderGrid::FixedHeight() const {
  int height = 0;
  for (int row = 0; row < fixedRows_ && row < rowCount(); ++row) height += rowHeight(row);
  return height;
}

int FixedHeaderGrid::FixedWidth() const {
  int width = 0;
  for (int col = 0; col < fixedCols_ && col < columnCount(); ++col) width += columnWidth(col);
  return width;
}

void FixedHeaderGrid::PlacePanes() {
  for (QTableView* pane : {topPane_, leftPane_, cornerPane_}) {
    // Each pane is a full-size copy of the grid's layout, cut down by its geometry, so all of its
    // sections must match the grid's.
    for (int col = 0; col < columnCount(); ++col) pane->setColumnWidth(col, columnWidth(col));
    for (int row = 0; row < rowCount(); ++row) pane->setRowHeight(row, rowHeight(row));
  }
  const QRect area = viewport()->geometry();
  // Clamped to the viewport, so a fixed part taller or wider than the grid only fills it.
  const int fixedHeight = std::min(FixedHeight(), area.height());
  const int fixedWidth = std::min(FixedWidth(), area.width());
  topPane_->setGeometry(area.x(), area.y(), area.width(), fixedHeight);
  leftPane_->setGeometry(area.x(), area.y(), fixedWidth, area.height());
  cornerPane_->setGeometry(area.x(), area.y(), fixedWidth, fixedHeight);
  // The scroll positions are copied again here as well as through the connections, so the panes
  // match even when the grid's value did not change.
  topPane_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  leftPane_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  for (QTableView* pane : {topPane_, leftPane_, cornerPane_}) pane->setVisible(rowCount() && columnCount());
  // Raised in this order, so the corner lies over both strips and the top strip lies over the left
  // one.
  leftPane_->raise();
  topPane_->raise();
  cornerPane_->raise();
}

bool FixedHeaderGrid::eventFilter(QObject* watched, QEvent* event) {
  QTableView* pane = nullptr;
  // Only events on the panes' viewports are handled here, and none are until the corner exists.
  if (cornerPane_)
    for (QTableView* p : {topPane_, leftPane_, cornerPane_})
      if (watched == p->viewport()) pane = p;
  if (!pane) return QTableWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Wheel: {
      // Turned over a fixed pane: the grid's own scroll bar moves, and the panes follow it.
      const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
      // The larger axis picks the bar. For example, angleDelta (0, -120) goes to the vertical bar,
      // and the left pane then follows that bar's change. The event is consumed, so the pane never
      // scrolls out of step.
      QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? horizontalScrollBar() : verticalScrollBar();
      QCoreApplication::sendEvent(bar, event);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (HeaderMouseEvent(*pane, *static_cast<QMouseEvent*>(event))) return true;
      break;
    case QEvent::ToolTip:
      return ShowCutOffText(*pane, *static_cast<QHelpEvent*>(event));
    default:
      break;
  }
  return QTableWidget::eventFilter(watched, event);
}

bool FixedHeaderGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) return ShowCutOffText(*this, *static_cast<QHelpEvent*>(event));
  return QTableWidget::viewportEvent(event);
}

// Returns the column whose right border lies nearest to x, within kBorderGrip pixels, or -1. With
// columns 80 and 100 wide starting at 0, x 82 gives column 0 at distance 2, and x 85 gives none.
int FixedHeaderGrid::BorderAt(const QTableView& pane, int x) const {
  const int fixedWidth = FixedWidth();
  int nearest = -1;
  int distance = kBorderGrip + 1;
  for (int col = 0; col < columnCount(); ++col) {
    // In the top pane, a fixed column's border is kept no further right than the corner's edge. A
    // scrolling column whose border lies under the corner, or up to kBorderGrip past it, is
    // skipped.
    int right = pane.columnViewportPosition(col) + pane.columnWidth(col);
    // In the scrolling header the fixed columns' borders stand where the corner shows them.
    if (&pane == topPane_ && col < fixedCols_) right = std::min(right, fixedWidth);
    else if (&pane == topPane_ && right < fixedWidth + kBorderGrip) continue;
    if (std::abs(x - right) < distance) {
      distance = std::abs(x - right);
      nearest = col;
    }
  }
  return nearest;
}

bool FixedHeaderGrid::HeaderMouseEvent(QTableView& pane, QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  // During a drag every mouse event is consumed. A move sets the width to the start width plus the
  // pointer's travel, but never below kNarrowestColumn: from 80 at x 80, x 50 gives 50 and x 0
  // gives 8. The release ends the drag.
  if (drag_.col >= 0) {
    if (event.type() == QEvent::MouseMove)
      setColumnWidth(drag_.col, std::max(kNarrowestColumn, drag_.startWidth + at.x() - drag_.startX));
    else if (event.type() == QEvent::MouseButtonRelease)
      drag_ = {};
    return true;
  }
  // Borders can be gripped only within the fixed rows of the top and corner panes; the left pane
  // never offers them.
  const bool inHeader = &pane != leftPane_ && at.y() < FixedHeight();
  const int border = inHeader ? BorderAt(pane, at.x()) : -1;
  switch (event.type()) {
    case QEvent::MouseMove:
      if (border >= 0) pane.viewport()->setCursor(Qt::SplitHCursor);
      else pane.viewport()->unsetCursor();
      return false;
    case QEvent::MouseButtonPress:
      if (border < 0 || event.button() != Qt::LeftButton) return false;
      // A left press on a border starts a drag and is consumed, so it does not also select a cell.
      drag_ = {border, at.x(), columnWidth(border)};
      return true;
    case QEvent::MouseButtonDblClick:
      if (border < 0 || event.button() != Qt::LeftButton) return false;
      FitColumn(border);
      return true;
    default:
      return false;
  }
}

// Takes the widest size hint of any cell in the column, at least kNarrowestColumn, and adds the
// grid line.
void FixedHeaderGrid::FitColumn(int col) {
  int widest = kNarrowestColumn;
  for (int row = 0; row < rowCount(); ++row)
    widest = std::max(widest, sizeHintForIndex(model()->index(row, col)).width());
  setColumnWidth(col, widest + GridLineWidth());
}

bool FixedHeaderGrid::ShowCutOffText(QTableView& view, QHelpEvent& event) {
  const QModelIndex index = view.indexAt(event.pos());
  const QString details = index.data(Qt::ToolTipRole).toString();
  const QString text = index.data(Qt::DisplayRole).toString();
  const int room = view.columnWidth(index.column()) - GridLineWidth();
  // A cell's own tooltip wins. Without one, the full text shows only when its size hint is wider
  // than the column less the grid line, that is, when the text is cut off.
  if (details.isEmpty() && !text.isEmpty() && view.sizeHintForIndex(index).width() > room) {
    QToolTip::showText(event.globalPos(), text, view.viewport(), view.visualRect(index));
    return true;
  }
  if (!details.isEmpty()) {
    QToolTip::showText(event.globalPos(), details, view.viewport(), view.visualRect(index));
    return true;
  }
  // Otherwise any open tooltip closes and the event is marked ignored. True is still returned, so
  // no default tooltip appears.
  QToolTip::hideText();
  event.ignore();
  return true;
}

void FixedHeaderGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  if (cornerPane_) PlacePanes();  // once all three exist
}

void FixedHeaderGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  // The base scroll can leave the cell under the fixed panes; it is then scrolled back by the
  // covered amount.
  if (!index.isValid() || IsFixed(index.row(), index.column())) return;
  const QRect cell = visualRect(index);
  // For example, with FixedWidth 120 and the cell's left edge at 40, the horizontal bar goes back
  // by 80.
  if (index.column() >= fixedCols_ && cell.left() < FixedWidth())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (FixedWidth() - cell.left()));
  if (index.row() >= fixedRows_ && cell.top() < FixedHeight())
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (FixedHeight() - cell.top()));
}

void FixedHeaderGrid::keyPressEvent(QKeyEvent* event) {
  // Copy puts the grid's own text and HTML forms on the clipboard instead of using the base's
  // handling.
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

QTableWidgetItem* FixedHeaderGrid::CellItem(int row, int col) {
  QTableWidgetItem* cell = item(row, col);
  if (cell) return cell;
  // Made on first use, selectable but not editable. A fixed cell takes the palette's button
  // colours so it looks like a header. The table owns the item after setItem.
  cell = new QTableWidgetItem;
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (IsFixed(row, col)) {
    cell->setBackground(palette().button());
    cell->setForeground(palette().buttonText());
  }
  setItem(row, col, cell);
  return cell;
}

QString FixedHeaderGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text() : QString();
}

void FixedHeaderGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = CellItem(row, col);
  cell->setText(text);
  if (columnLeftAligned_.value(col)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FixedHeaderGrid::SetCellWarning(int row, int col, const QString& details) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = CellItem(row, col);
  cell->setToolTip(details);
  cell->setData(kWarningRole, !details.isEmpty());
  cell->setIcon(details.isEmpty() ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxWarning));
}

void FixedHeaderGrid::SetCellMark(int row, int col, const QIcon& mark, const QString& details) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  QTableWidgetItem* cell = CellItem(row, col);
  // Replaces the icon and the tooltip but leaves kWarningRole, so any warning colours stay.
  cell->setIcon(mark);
  cell->setToolTip(details);
}

bool FixedHeaderGrid::CellWarned(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell && !cell->icon().isNull();
}

void FixedHeaderGrid::SetColWidthTwips(int col, int twips) { setColumnWidth(col, platform::Twips(twips)); }

void FixedHeaderGrid::SetColumnLeftAligned(int col) {
  columnLeftAligned_.insert(col, true);
  for (int row = 0; row < rowCount(); ++row)
    if (QTableWidgetItem* cell = item(row, col)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QList<QStringList> FixedHeaderGrid::SelectedCells() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return {};
  // The selection is widened to the rectangle around all ranges. Rows 1–2 of column 0 plus row 4
  // of columns 2–3 give rows 1–4 by columns 0–3, unselected cells included.
  int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
  for (const QTableWidgetSelectionRange& r : ranges) {
    top = std::min(top, r.topRow());
    left = std::min(left, r.leftColumn());
    bottom = std::max(bottom, r.bottomRow());
    right = std::max(right, r.rightColumn());
  }
  QList<QStringList> cells;
  for (int row = top; row <= bottom; ++row) {
    QStringList line;
    for (int col = left; col <= right; ++col) line << TextMatrix(row, col);
    cells << line;
  }
  return cells;
}

QString FixedHeaderGrid::SelectionText() const {
  QString text;
  for (QStringList line : SelectedCells()) {
    // A tab or line break inside a cell would split it in two on pasting.
    for (QString& cell : line) cell.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

QString FixedHeaderGrid::SelectionHtml() const {
  QString html = QStringLiteral("<table>");
  for (const QStringList& line : SelectedCells()) {
    html += QStringLiteral("<tr>");
    for (const QString& cell : line) html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

void FixedHeaderGrid::CopySelection() const {
  // With nothing selected, the clipboard is left as it was. Otherwise the clipboard takes
  // ownership of the new data.
  if (selectedRanges().isEmpty()) return;
  auto* data = new QMimeData;
  data->setText(SelectionText());
  data->setHtml(SelectionHtml());
  QApplication::clipboard()->setMimeData(data);
}

#pragma once

#include <QHash>
#include <QTableWidget>

class QHelpEvent;
class QMouseEvent;
class QTableView;

// A grid with fixed header rows and columns and a text matrix addressed by
// row and column, the fixed cells included. The fixed rows and columns stay
// in place while the rest scrolls; a range of cells can be selected and
// copied. A column's border in the header row is dragged to resize it and
// double-clicked to fit its contents; a cell too narrow for its text shows
// the whole text as its tooltip.
class FixedHeaderGrid : public QTableWidget {
  Q_OBJECT

 public:
  FixedHeaderGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent = nullptr);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  void SetColWidthTwips(int col, int twips);
  void SetColumnLeftAligned(int col);

  // A cell that needs the reader's attention: the style's warning icon, a
  // warning background with a text colour that reads on it in the palette in
  // use, `details` as its tooltip. Empty details clear it.
  void SetCellWarning(int row, int col, const QString& details);
  bool CellWarned(int row, int col) const;
  // A mark beside a cell's text, `details` its tooltip; a null icon clears it.
  void SetCellMark(int row, int col, const QIcon& mark, const QString& details);

  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }

  // Makes the column as wide as its widest cell.
  void FitColumn(int col);

  // Puts the selected range (the bounding box of the selection) on the
  // clipboard as tab-separated lines and as an HTML table.
  void CopySelection() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;

 private:
  QTableWidgetItem* CellItem(int row, int col);
  bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  QTableView* MakePane();
  // The column whose right border in the header row of `pane` is within reach of `x`, or -1.
  int BorderAt(const QTableView& pane, int x) const;
  // Drags and double-clicks on the header row's column borders; true when handled.
  bool HeaderMouseEvent(QTableView& pane, QMouseEvent& event);
  // Shows the whole text of a cut-off cell of `view` at `event`'s place.
  bool ShowCutOffText(QTableView& view, QHelpEvent& event);
  int GridLineWidth() const { return showGrid() ? 1 : 0; }
  void PlacePanes();
  int FixedHeight() const;
  int FixedWidth() const;
  QList<QStringList> SelectedCells() const;
  QString SelectionText() const;
  QString SelectionHtml() const;

  int fixedRows_;
  int fixedCols_;
  QHash<int, bool> columnLeftAligned_;
  // Views of the same cells that stay put: the fixed rows, the fixed columns
  // and the corner where they meet.
  QTableView* topPane_ = nullptr;
  QTableView* leftPane_ = nullptr;
  QTableView* cornerPane_ = nullptr;
  // The column being resized by a drag on its border, where it began and its width then.
  struct ColumnDrag {
    int col = -1;
    int startX = 0;
    int startWidth = 0;
  } drag_;
};

#pragma once

#include <QHash>
#include <QTableWidget>

class QTableView;

// A grid with fixed header rows and columns and a text matrix addressed by
// row and column, the fixed cells included. The fixed rows and columns stay
// in place while the rest scrolls; a range of cells can be selected and
// copied.
class FixedHeaderGrid : public QTableWidget {
  Q_OBJECT

 public:
  FixedHeaderGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent = nullptr);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  void SetColWidthTwips(int col, int twips);
  void SetColumnLeftAligned(int col);

  // A cell that needs the reader's attention: the style's warning icon and a
  // warning background, `details` as its tooltip. Empty details clear it.
  void SetCellWarning(int row, int col, const QString& details);
  bool CellWarned(int row, int col) const;
  // A mark beside a cell's text, `details` its tooltip; a null icon clears it.
  void SetCellMark(int row, int col, const QIcon& mark, const QString& details);

  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }

  // Puts the selected range (the bounding box of the selection) on the
  // clipboard as tab-separated lines and as an HTML table.
  void CopySelection() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;

 private:
  QTableWidgetItem* CellItem(int row, int col);
  bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  QTableView* MakePane();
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
};

/*
 * Prints the results grid. ReadGridText copies a FixedHeaderGrid's texts and column widths into a
 * GridText. BuildDocument turns that into a rich-text document: a title, then a table whose first
 * row repeats on every page. PrintGridText slices the document into page-sized parts, each with a
 * wrapped heading above and a page-number footer below. PrintGrid first asks for a printer through
 * the print dialog and reports a failed print in a message box.
 */
#include "results/results_print.h"

#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_font.h"
#include "results/fixed_header_grid.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <numeric>

namespace results {
namespace {

constexpr double kBodyPointSize = 9.0;
constexpr double kTitlePointSize = 12.0;

QTextCharFormat TextFormat(double pointSize, bool bold) {
  QTextCharFormat format;
  format.setFont(platform::DialogFont(pointSize));
  if (bold) format.setFontWeight(QFont::Bold);
  return format;
}

// Column widths become percentages of their sum, so widths 100 and 300 give 25% and 75%. Resize
// truncates extra widths or pads missing ones with 0, and the clamp to 1 keeps every column
// visible and the total above zero.
QList<QTextLength> ColumnConstraints(const GridText& grid, int columns) {
  QList<int> widths = grid.columnWidths;
  widths.resize(columns);
  for (int& w : widths) w = std::max(w, 1);
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  QList<QTextLength> constraints;
  for (int w : widths) constraints.append(QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
  return constraints;
}

// The title, then one table: row 0 of the grid becomes the repeated header row.
// Borders, padding and margins are in screen pixels; the layout scales them to the printer.
void BuildDocument(QTextDocument& document, const GridText& grid, const QString& title) {
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // no cell text is cut off
  document.setDefaultTextOption(option);
  document.setDefaultFont(platform::DialogFont(kBodyPointSize));

  QTextCursor cursor(&document);
  cursor.insertText(title, TextFormat(kTitlePointSize, true));
  QTextBlockFormat gap;
  gap.setTopMargin(6.0);
  cursor.insertBlock(gap);

  int columns = static_cast<int>(grid.columnWidths.size());
  // The column count is the largest of the width list and every row, so no cell text is dropped.
  for (const QStringList& row : grid.rows) columns = std::max(columns, static_cast<int>(row.size()));
  // An empty grid prints only the title.
  if (grid.rows.isEmpty() || columns == 0) return;

  QTextTableFormat tableFormat;
  // One header row makes Qt repeat the grid's row 0 at the top of every page the table spans.
  tableFormat.setHeaderRowCount(1);
  tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  tableFormat.setBorder(1.0);
  tableFormat.setBorderBrush(QColor(128, 128, 128));
  tableFormat.setBorderCollapse(true);
  tableFormat.setCellPadding(2.0);
  tableFormat.setCellSpacing(0.0);
  tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100.0));
  tableFormat.setColumnWidthConstraints(ColumnConstraints(grid, columns));
  QTextTable* table = cursor.insertTable(static_cast<int>(grid.rows.size()), columns, tableFormat);

  QTextTableCellFormat headerCell;
  headerCell.setBackground(QColor(224, 224, 224));
  for (int r = 0; r < grid.rows.size(); ++r) {
    const QStringList& row = grid.rows.at(r);
    // Shorter rows leave their remaining cells empty.
    for (int c = 0; c < columns && c < row.size(); ++c) {
      QTextTableCell cell = table->cellAt(r, c);
      if (r == 0) cell.setFormat(headerCell);
      cell.firstCursorPosition().insertText(row.at(c), TextFormat(kBodyPointSize, r == 0));
    }
  }
  if (grid.closingLine.isEmpty()) return;
  // Moving to the end puts the closing line after the table rather than inside its last cell.
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock(gap);
  cursor.insertText(grid.closingLine, TextFormat(kBodyPointSize, false));
}

}  // namespace

GridText ReadGridText(const FixedHeaderGrid& grid) {
  GridText text;
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < grid.columnCount(); ++c) row.append(grid.TextMatrix(r, c));
    text.rows.append(row);
  }
  for (int c = 0; c < grid.columnCount(); ++c) text.columnWidths.append(grid.columnWidth(c));
  return text;
}

bool PrintGridText(const GridText& grid, const QString& title, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  QTextDocument document;
  // Laid out in the printer's own resolution, so point sizes come out true on paper.
  document.documentLayout()->setPaintDevice(&printer);
  BuildDocument(document, grid, title);

  const QRectF paintArea = printer.pageLayout().paintRectPixels(printer.resolution());
  const QFont footerFont = platform::DialogFont(kBodyPointSize - 1);
  // The footer is two lines high, with the page number centred in it.
  const double footerHeight = QFontMetricsF(footerFont, &printer).height() * 2;
  // The heading wraps within the page, breaking a word too long for a line, so
  // every part of it (the site, the pages value, the time) is on the paper.
  QTextDocument heading;
  heading.documentLayout()->setPaintDevice(&printer);
  heading.setDocumentMargin(0);
  heading.setDefaultFont(footerFont);
  QTextOption headingOption = heading.defaultTextOption();
  headingOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  heading.setDefaultTextOption(headingOption);
  heading.setPlainText(grid.pageHeading);
  heading.setTextWidth(paintArea.width());
  // The heading's height includes one extra line as space below it. With no heading it is zero,
  // and the body gets that room.
  const double headingHeight =
      grid.pageHeading.isEmpty() ? 0.0 : heading.size().height() + QFontMetricsF(footerFont, &printer).height();
  const QSizeF body(paintArea.width(), paintArea.height() - headingHeight - footerHeight);
  // Setting the page size makes the document paginate into body-sized pages, and pageCount counts
  // them.
  document.setPageSize(body);

  const int pages = document.pageCount();
  for (int page = 0; page < pages; ++page) {
    // A new page is started only before the second and later pages, and printing stops if the
    // printer refuses one.
    if (page > 0 && !printer.newPage()) return false;
    heading.drawContents(&painter);
    painter.save();
    // Shifts this page's slice of the document to just below the heading. With a body 1000 high
    // and a heading 80 high, page 2 draws from document y 1000, translated by 80 − 1000 = −920, so
    // it appears at 80.
    painter.translate(0, headingHeight - page * body.height());
    document.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
    painter.restore();
    painter.setFont(footerFont);
    painter.drawText(QRectF(0, headingHeight + body.height(), body.width(), footerHeight), Qt::AlignCenter,
                     QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
  }
  return painter.end();
}

void PrintGrid(const GridText& text, QPrinter& printer, QWidget* parent) {
  const QString title = QStringLiteral("Rankscout Results");
  printer.setDocName(title);
  // A table this wide reads best across the page; the dialog may still turn it.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  // A cancelled dialog prints nothing and shows no message.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintGridText(text, title, printer)) {
    platform::MsgBox(QStringLiteral("The results could not be printed."), platform::MsgBoxButtons::OK,
                     platform::ProgramTitle());
  }
}

void PrintGrid(const GridText& text, QWidget* parent) {
  // A high-resolution printer, so the layout above uses the device's own resolution.
  QPrinter printer(QPrinter::HighResolution);
  PrintGrid(text, printer, parent);
}

}  // namespace results

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FixedHeaderGrid;
class QPrinter;
class QWidget;

namespace results {

// A grid's cells row by row, the fixed header row first, with the columns'
// widths in any one unit (only their proportions count on paper).
struct GridText {
  QList<QStringList> rows;
  QList<int> columnWidths;
  QString closingLine;  // printed under the table (the run's finish line)
  QString pageHeading;  // the first line of every page (program, inputs, time of the run)
};

GridText ReadGridText(const FixedHeaderGrid& grid);

// Prints the grid as a table under `title`, the header row repeated on every
// page and long cell texts wrapped. False when the printer would not start.
bool PrintGridText(const GridText& grid, const QString& title, QPrinter& printer);

// The results window's "Print": the system's print dialog chooses a printer or
// a PDF file for `printer`, then the table is printed there. Cancelling prints
// nothing; a printer that fails to start is reported in a message box.
void PrintGrid(const GridText& text, QPrinter& printer, QWidget* parent);
void PrintGrid(const GridText& text, QWidget* parent);

}  // namespace results

/*
 * Drives a finished results window with Qt's test events and checks the results grid as a person
 * meets it: the header row and engine column stay put while the rest scrolls, the wheel works over
 * the frozen column, the grid resizes with the window, a selected range can be copied, and CSV can
 * be saved or fail to save. The ResultsGrid fixture makes a run whose words and site hold a comma,
 * a double quote and é. Every copy and save check therefore also covers quoting and non-ASCII
 * text. CellSeenAt turns a point into whichever pane's cell is painted there, so the scroll tests
 * can tell the frozen panes from the scrolled body.
 */
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/results_grid.h"
#include "tests/support/csv_records.h"
#include "tests/gui/results/finished_run.h"
#include "tests/support/modal_answer.h"
#include "tests/support/named_child.h"
#include "tests/support/test_environment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using testsupport::Action;

// Whatever a person sees at `at` (grid coordinates): the view's cell there.
QModelIndex CellSeenAt(FixedHeaderGrid& grid, QPoint at) {
  // childAt returns the topmost widget under the point, and for an item view that widget is its
  // viewport, so the view itself is its parent. The answer therefore comes from whichever pane is
  // painted on top, not from the grid's own scrolled body.
  QWidget* shown = grid.childAt(at);
  auto* view = shown ? qobject_cast<QAbstractItemView*>(shown->parentWidget()) : nullptr;
  // If nothing is there, or the widget is not a view's viewport, this returns an invalid index
  // whose row() and column() are -1, so the callers' expectations fail instead of crashing.
  if (!view) return {};
  // indexAt wants viewport coordinates, so the grid point is mapped into the child that was found.
  return view->indexAt(shown->mapFrom(&grid, at));
}

// A finished run over two pages, whose typed words and site hold a comma, a
// double quote and a letter beyond ASCII.
class ResultsGrid : public testsupport::FinishedRun {
 protected:
  // The site's comma is also checked later, in the proposed file name and in the saved CSV.
  ResultsGrid() : FinishedRun(QString::fromUtf8("caf\u00e9, \"red\" shoes"), "shop.example,com", 2) {}

  FixedHeaderGrid& Grid() { return window->Grid(); }
};

class FrozenGrid : public ResultsGrid, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrozenGrid, TheHeaderRowAndTheEngineColumnStayWhereTheyAreWhileTheGridScrolls) {
  window->resize(500, 260);  // smaller than the grid, so it scrolls both ways
  // Lets the resize and its layout be processed before the scroll bars' maxima are read.
  QTest::qWait(0);
  // Two ways of reaching the bottom-right end must both leave the frozen parts in place: setting
  // each bar to its maximum, or pressing Ctrl+End with focus on the grid.
  if (QString(GetParam()) == "scroll_bars") {
    Grid().verticalScrollBar()->setValue(Grid().verticalScrollBar()->maximum());
    Grid().horizontalScrollBar()->setValue(Grid().horizontalScrollBar()->maximum());
  } else {
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
  }
  // If either bar had nothing to scroll, the frozen checks below would pass trivially.
  ASSERT_GT(Grid().verticalScrollBar()->maximum(), 0);
  ASSERT_GT(Grid().horizontalScrollBar()->maximum(), 0);
  ASSERT_EQ(Grid().verticalScrollBar()->value(), Grid().verticalScrollBar()->maximum());

  // Points are taken from the viewport's top left, a few pixels in from its edges, so they fall
  // inside the outermost visible cells and not on a border.
  const QPoint origin = Grid().viewport()->geometry().topLeft();
  const int width = Grid().viewport()->width();
  const int height = Grid().viewport()->height();
  // The corner, the header of the column in view at the right, the engine of
  // the row in view at the bottom, and the last cell between them.
  const struct {
    QPoint at;
    int row;
    int col;
  } seen[] = {
      {{3, 3}, 0, 0},
      {{width - 5, 3}, 0, kCheckedColumn},
      {{3, height - 5}, 90, 0},
      {{3, height - 5 - 4 * Grid().rowHeight(90)}, 86, 0},
      {{width - 5, height - 5}, 90, kCheckedColumn},
  };
  // Row 90 is the last of the 91 rows, so with the grid at its end it sits at the bottom. Four row
  // heights above it is row 86, which holds only while rows 86 to 90 share one height.
  for (const auto& s : seen) {
    const QModelIndex cell = CellSeenAt(Grid(), origin + s.at);
    EXPECT_EQ(cell.row(), s.row) << s.at.x() << "," << s.at.y();
    EXPECT_EQ(cell.column(), s.col) << s.at.x() << "," << s.at.y();
  }
  // The cells must show the model's data, not just the right indices: the header of kCheckedColumn
  // reads Checked, and row 86's engine cell reads MSN Beta.
  EXPECT_EQ(CellSeenAt(Grid(), origin + QPoint(width - 5, 3)).data().toString(), "Checked");
  EXPECT_EQ(CellSeenAt(Grid(), origin + QPoint(3, height - 5 - 4 * Grid().rowHeight(90))).data().toString(),
            "MSN Beta");
}

INSTANTIATE_TEST_SUITE_P(Ways, FrozenGrid, ::testing::Values("scroll_bars", "ctrl_end"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ResultsGrid, AWheelTurnedOverTheEngineColumnScrollsTheGrid) {
  window->resize(500, 260);
  QTest::qWait(0);
  // Three pixels in from the left edge, at half the viewport's height, lands in the engine column.
  const QPoint at = Grid().viewport()->geometry().topLeft() + QPoint(3, Grid().viewport()->height() / 2);
  QWidget* pane = Grid().childAt(at);
  // A separate pane covers the engine column at this point, and wheeling over it must still move
  // the grid's own vertical scroll bar.
  ASSERT_NE(pane, Grid().viewport());
  // A y angle delta of -120 is one notch rotated towards the user, which scrolls down. The loop
  // turns down twice and then up once.
  for (const int turn : {-120, -120, 120}) {
    const int before = Grid().verticalScrollBar()->value();
    const QPoint local = pane->mapFrom(&Grid(), at);
    QWheelEvent wheel(local, pane->mapToGlobal(local), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    // A down turn must raise the value and an up turn must not. For example, -120 needs value >
    // before, and +120 needs value <= before.
    EXPECT_EQ(Grid().verticalScrollBar()->value() > before, turn < 0) << turn;
  }
  // After scrolling, the point still shows column 0, so the engine column did not move with the
  // wheel.
  EXPECT_EQ(CellSeenAt(Grid(), at).column(), 0);
}

TEST_F(ResultsGrid, TheWindowGrowsAndTheGridWithIt) {
  // There is no fixed-size hint, and the minimum width is below the current one, so the user can
  // resize the window.
  EXPECT_FALSE(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
  EXPECT_LT(window->minimumWidth(), window->width());
  const QSize grid = Grid().size();
  window->resize(window->size() + QSize(200, 120));
  QTest::qWait(0);
  // All extra width and height go to the grid: a window 200 by 120 larger gives a grid 200 by 120
  // larger.
  EXPECT_EQ(Grid().size(), grid + QSize(200, 120));
}

TEST_F(ResultsGrid, CopyPutsTheSelectedRangeOnTheClipboardAsTextAndAsATable) {
  Grid().setFocus();
  // Returns the centre of a cell's rectangle in viewport coordinates, where the mouse clicks are
  // sent.
  const auto centre = [&](int row, int col) { return Grid().visualRect(Grid().model()->index(row, col)).center(); };
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, centre(21, 1));
  // Clicking and then shift-clicking selects rows 21 to 23, columns 1 to 3. That is a 3 by 3 block
  // whose outer rows are empty.
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(23, 3));
  QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
  const QString words = inputs.searchWords;
  // Plain text joins cells with tabs and ends each row with a newline. The cells' comma and quotes
  // go in unquoted, and the empty rows 21 and 23 come out as two tabs each.
  EXPECT_EQ(QApplication::clipboard()->text(),
            "\t\t\n1,3\t" + words + "\tshop.example,com\n\t\t\n");
  const QString html = QApplication::clipboard()->mimeData()->html();
  // The HTML form writes each cell as a td element, escapes the double quote as &quot; and keeps é
  // as a character.
  EXPECT_TRUE(html.contains("<td>1,3</td><td>caf\u00e9, &quot;red&quot; shoes</td>")) << html.toStdString();

  // Selects all, then copies through the menu action instead of the key.
  QTest::keyClick(&Grid(), Qt::Key_A, Qt::ControlModifier);
  Action(*window, "copyAction")->trigger();
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  // There are 91 rows and each ends with a newline, so the split gives at least 91 parts, with the
  // header first.
  ASSERT_GE(lines.size(), 91);
  EXPECT_EQ(lines[0], "Search Engine\tRanking Page\tSearch Words\tWeb Site\tChecked");
  // Row 22 is the one the run filled: the engine, ranking page 1,3, the words, the site and the
  // Checked text.
  EXPECT_EQ(lines[22], "Google\t1,3\t" + words + "\tshop.example,com\t3 of 3 pages");
}

TEST_F(ResultsGrid, SaveAsWritesTheRowsTheRunWroteAsStrictCsv) {
  EXPECT_TRUE(Action(*window, "saveAsAction")->isEnabled());
  const QString path = testsupport::TestRoot() + QStringLiteral("/saved.csv");
  // AnswerFileDialog triggers the action, answers the file dialog with path and returns what the
  // dialog proposed. The test can then check both the proposal and the written file.
  const QString proposed = testsupport::AnswerFileDialog([&] { Action(*window, "saveAsAction")->trigger(); }, path);
  // The proposed name is Rankscout, then the site, then the ISO date, so 20 is the start of the
  // year. The site's comma is kept in the name.
  EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith("Rankscout shop.example,com 20")) << proposed.toStdString();
  EXPECT_TRUE(proposed.endsWith(".csv"));

  const auto records = testsupport::CsvRecords(testsupport::FileContents(path));
  // CsvRecords yields nothing for text that is not strict CSV, and the file's text is then printed
  // to show why.
  ASSERT_TRUE(records.has_value()) << testsupport::FileContents(path).toStdString();
  // The file holds one header record plus the two rows the run wrote, 22 and 24. Empty grid rows
  // are not saved.
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ(records->at(0),
            QStringList({"Search Engine", "Ranking Page", "Search Words", "Web Site", "Checked", "Date",
                         "Previous Pages"}));
  for (int i = 1; i <= 2; ++i) {
    const int row = i == 1 ? 22 : 24;
    const QStringList& r = records->at(i);
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[6], "") << "no earlier run is kept";
    // The first kResultsColumns fields equal the grid's cells. A date field and a Previous Pages
    // field follow, seven fields in all.
    for (int col = 0; col < kResultsColumns; ++col) EXPECT_EQ(r[col], Grid().TextMatrix(row, col)) << row;
    // The date field must be ISO 8601 to the second, with a signed hours:minutes offset, no Z and
    // no fractions.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)").match(r[5]).hasMatch());
  }
  // Reading the quoted field back gives the typed words exactly, with the comma, the quotes and é
  // included.
  EXPECT_EQ(records->at(1)[2], QString::fromUtf8("caf\u00e9, \"red\" shoes"));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ResultsGrid, AFileThatCannotBeWrittenIsReportedWithItsPathAndReason) {
  const QString folder = testsupport::TestRoot() + QStringLiteral("/kept");
  ASSERT_TRUE(QDir().mkpath(folder));
  testsupport::WriteFile(folder + "/results.csv", "earlier\r\n");
  // The target is results.csv under the folder that ReadOnlyFolder returns for folder. The file
  // already there must survive the failed save.
  const QString target = testsupport::ReadOnlyFolder(folder) + QStringLiteral("/results.csv");
  EXPECT_FALSE(window->SaveCsv(target));
  ASSERT_EQ(messages.shown().size(), 1u);
  // The message names the target, then after a colon and a space gives a reason, which is only
  // checked for being there.
  EXPECT_TRUE(messages.shown()[0].prompt.startsWith("The results could not be saved to " + target + ": "))
      << messages.shown()[0].prompt.toStdString();
  // The failed save leaves the earlier file byte for byte; for example, it is not cut down to zero
  // bytes.
  EXPECT_EQ(testsupport::FileContents(folder + "/results.csv"), "earlier\r\n");
}

}  // namespace

// The grid as a person works it with the mouse: column borders dragged and
// double-clicked, cut-off cells read from their tooltips, warned cells read
// in a light and in a dark theme.
#include "platform/ui/readable_colours.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/results_grid.h"
#include "tests/gui/results/finished_run.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

namespace {

using RankscoutMod::kCheckedColumn;

const QString kLongWords = QStringLiteral("red leather shoes with a buckle and a low heel for dancing all night");

class GridByMouse : public testsupport::FinishedRun {
 protected:
  GridByMouse() : FinishedRun(kLongWords, "shop.example", 2) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }

  FixedHeaderGrid& Grid() { return window->Grid(); }

  // The right border of column `col` in the header row, in the grid's coordinates.
  QPoint HeaderBorder(int col) {
    const QRect area = Grid().viewport()->geometry();
    return {area.x() + Grid().columnViewportPosition(col) + Grid().columnWidth(col), area.y() + Grid().rowHeight(0) / 2};
  }
  // Whatever a person points at, at `at` in the grid: the widget and the place in it.
  std::pair<QWidget*, QPoint> Seen(QPoint at) {
    QWidget* shown = Grid().childAt(at);
    return {shown, shown ? shown->mapFrom(&Grid(), at) : QPoint()};
  }
  QPoint CellCentre(int row, int col) {
    return Grid().viewport()->geometry().topLeft() + Grid().visualRect(Grid().model()->index(row, col)).center();
  }
};

TEST_F(GridByMouse, DraggingAHeaderBorderResizesTheColumnAndSelectsNothing) {
  const int before = Grid().columnWidth(1);
  const auto [pane, at] = Seen(HeaderBorder(1) - QPoint(1, 0));
  ASSERT_NE(pane, nullptr);
  // Away from the border and back: the pointer shows when the border can be dragged.
  QTest::mouseMove(pane, at - QPoint(20, 0));
  EXPECT_NE(pane->cursor().shape(), Qt::SplitHCursor);
  QTest::mouseMove(pane, at);
  EXPECT_EQ(pane->cursor().shape(), Qt::SplitHCursor);

  QTest::mousePress(pane, Qt::LeftButton, {}, at);
  QTest::mouseMove(pane, at + QPoint(40, 0));
  QTest::mouseRelease(pane, Qt::LeftButton, {}, at + QPoint(40, 0));

  EXPECT_EQ(Grid().columnWidth(1), before + 40);
  EXPECT_TRUE(Grid().selectedRanges().isEmpty());
  // The fixed engine column's border in the corner works the same way.
  const int engines = Grid().columnWidth(0);
  const auto [corner, atCorner] = Seen(HeaderBorder(0) - QPoint(1, 0));
  QTest::mousePress(corner, Qt::LeftButton, {}, atCorner);
  QTest::mouseMove(corner, atCorner - QPoint(30, 0));
  QTest::mouseRelease(corner, Qt::LeftButton, {}, atCorner - QPoint(30, 0));
  EXPECT_EQ(Grid().columnWidth(0), engines - 30);
  EXPECT_TRUE(Grid().selectedRanges().isEmpty());
}

TEST_F(GridByMouse, DoubleClickingAHeaderBorderFitsTheColumnToItsWidestCell) {
  const QModelIndex words = Grid().model()->index(22, 2);
  ASSERT_GT(Grid().sizeHintForIndex(words).width(), Grid().columnWidth(2));
  const auto [pane, at] = Seen(HeaderBorder(2));
  QTest::mouseDClick(pane, Qt::LeftButton, {}, at);
  EXPECT_GE(Grid().columnWidth(2), Grid().sizeHintForIndex(words).width());
  EXPECT_LT(Grid().columnWidth(2), Grid().sizeHintForIndex(words).width() + 8);
}

TEST_F(GridByMouse, ACutOffCellShowsItsWholeTextAsItsTooltip) {
  const auto ask = [&](int row, int col) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("the last tip stays");
    Grid().scrollToItem(Grid().item(row, col));
    const auto [shown, at] = Seen(CellCentre(row, col));
    if (!shown) return QStringLiteral("nothing seen there");
    QHelpEvent help(QEvent::ToolTip, at, shown->mapToGlobal(at));
    QApplication::sendEvent(shown, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(ask(22, 2), kLongWords);        // too long for its column
  EXPECT_EQ(ask(22, 1), QString());         // the pages found fit
  Grid().FitColumn(2);
  EXPECT_EQ(ask(22, 2), QString());         // whole now
}

// The most frequent colour of `image` and, of the others, the one that stands out most from it.
std::pair<QColor, QColor> BackgroundAndText(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (const auto& [rgb, count] : counts)
    if (count > most) most = count, background = rgb;
  QColor text = QColor(background);
  for (const auto& [rgb, count] : counts)
    if (platform::ContrastRatio(QColor(rgb), QColor(background)) > platform::ContrastRatio(text, QColor(background)))
      text = QColor(rgb);
  return {QColor(background), text};
}

QPalette DarkPalette() {
  QPalette dark;
  for (const auto& [role, colour] : std::vector<std::pair<QPalette::ColorRole, QColor>>{
           {QPalette::Window, QColor(45, 45, 45)}, {QPalette::WindowText, QColor(230, 230, 230)},
           {QPalette::Base, QColor(30, 30, 30)}, {QPalette::AlternateBase, QColor(40, 40, 40)},
           {QPalette::Text, QColor(230, 230, 230)}, {QPalette::Button, QColor(53, 53, 53)},
           {QPalette::ButtonText, QColor(230, 230, 230)}, {QPalette::Highlight, QColor(42, 130, 218)},
           {QPalette::HighlightedText, Qt::white}})
    dark.setColor(role, colour);
  return dark;
}

TEST_F(GridByMouse, AWarnedCellReadsInALightAndADarkTheme) {
  const int row = 24;
  Grid().SetCellWarning(row, kCheckedColumn, QStringLiteral("Page 2 could not be read."));
  Grid().FitColumn(kCheckedColumn);
  Grid().scrollToItem(Grid().item(row, kCheckedColumn));
  ASSERT_FALSE(Grid().TextMatrix(row, kCheckedColumn).isEmpty());
  const int icon = Grid().style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
  for (const auto& [theme, palette] : {std::pair{"light", QApplication::style()->standardPalette()},
                                       std::pair{"dark", DarkPalette()}}) {
    window->setPalette(palette);
    // The text part of the cell, right of the warning icon.
    QRect cell = Grid().visualRect(Grid().model()->index(row, kCheckedColumn)).adjusted(icon, 1, -1, -1);
    const QImage seen = Grid().viewport()->grab(cell).toImage();
    const auto [background, text] = BackgroundAndText(seen);
    EXPECT_NE(background, palette.color(QPalette::Base)) << theme << ": no warning background";
    EXPECT_GE(platform::ContrastRatio(background, text), 4.5)
        << theme << ": " << background.name().toStdString() << " / " << text.name().toStdString();
  }
}

}  // namespace

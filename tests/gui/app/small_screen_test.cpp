// The windows on a screen that leaves them less room than they were measured
// for: 1400 x 1000 pixels at scale factor 2, 700 x 500 for the windows.
#include "app/main_window.h"
#include "platform/ui/window_measures.h"
#include "tests/support/main_window_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::EngineBox;
using testsupport::NamedChild;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

// The part of the primary screen that windows may take up, in logical pixels; under the setup
// checked below this is 700 x 500.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Shows and activates the window, then waits for the platform to report it active. Focus and key
// clicks in the cases need it active. A failed ASSERT here ends only this helper, so a caller that
// must stop goes on and fails its own checks.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Where `widget` stands in `window`'s client coordinates.
QRect InWindow(const QWidget& widget, const QWidget& window) {
  // The widget's top-left corner is mapped into the window's coordinates and its size is kept, so
  // two such rectangles can be compared for overlap.
  return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

TEST(SmallScreen, TheTestRunsAtScaleTwoOnASmallScreen) {
  // Guards the setup: a 700 x 500 logical area at device pixel ratio 2 is the 1400 x 1000 pixel
  // screen the other cases rely on.
  EXPECT_EQ(Available().size(), QSize(700, 500));
  EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
}

TEST(SmallScreen, TheMainWindowOpensInsideTheScreenWithItsEngineBoxesScrolling) {
  frmMainForm window;
  ShowActive(window);

  // The frame's top edge is printed on failure, as that is the edge most likely to lie above the
  // screen.
  EXPECT_TRUE(Available().contains(window.frameGeometry())) << window.frameGeometry().y();
  // Title, menu and status bars stay on the screen; the boxes scroll between them.
  auto* scroll = NamedChild<QScrollArea>(window, "engineScrollArea");
  // A maximum above zero means the page of boxes is taller than the viewport, so there is
  // something to scroll.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  // The viewport is the visible band of boxes; it must lie between the menu bar and the status bar
  // and overlap neither.
  const QRect boxesArea = InWindow(*scroll->viewport(), window);
  EXPECT_FALSE(boxesArea.intersects(InWindow(*window.statusBar(), window)));
  EXPECT_FALSE(boxesArea.intersects(InWindow(*window.menuBar(), window)));
  // The text boxes are still there to type into, whole.
  EXPECT_TRUE(window.centralWidget()->rect().contains(InWindow(*WebSiteBox(window), *window.centralWidget())));
}

TEST(SmallScreen, TabbingToTheLastEngineBoxScrollsItIntoViewAndSpaceTicksIt) {
  frmMainForm window;
  ShowActive(window);
  auto* scroll = NamedChild<QScrollArea>(window, "engineScrollArea");
  QCheckBox* last = EngineBox(window, 89);
  // Precondition: box 89 starts out of view, so the later check shows that tabbing scrolled it in
  // rather than it being visible already.
  ASSERT_FALSE(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));

  // Starting at box 84, five Tab presses (85 through 89) should land on box 89 if the tab order
  // follows the box numbers. Each press goes to whichever widget holds the focus at that moment.
  EngineBox(window, 84)->setFocus();
  for (int box = 85; box <= 89; ++box) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), last);
  QTest::keyClick(last, Qt::Key_Space);

  EXPECT_TRUE(last->isChecked());
  // The same rectangle test as at the start, now expected to pass: box 89 lies wholly inside the
  // viewport.
  EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));
}

TEST(SmallScreen, MaximisingGivesTheRoomToTheTextBoxesAndTheEngineBoxes) {
  frmMainForm window;
  ShowActive(window);
  // Sizes and positions before maximising, to compare with afterwards.
  const int wordsWidth = SearchWordsBox(window)->width();
  const QSize boxesArea = NamedChild<QScrollArea>(window, "engineScrollArea")->size();
  const QPoint lastColumn = EngineBox(window, 5)->pos();
  const int windowWidth = window.width();

  window.showMaximized();
  // Maximising takes effect asynchronously, so this polls until the width grows; QTest::qWaitFor
  // gives up after five seconds by default.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() > windowWidth; }));

  // All of the added width should go to each stretching control. For example, a window that grows
  // by 300 pixels turns a 400-pixel words box into a 700-pixel one, and the scroll area grows by
  // the same 300.
  const int gained = window.width() - windowWidth;
  EXPECT_EQ(SearchWordsBox(window)->width(), wordsWidth + gained);
  EXPECT_EQ(WebSiteBox(window)->width(), wordsWidth + gained);
  EXPECT_EQ(NamedChild<QScrollArea>(window, "engineScrollArea")->width(), boxesArea.width() + gained);
  EXPECT_GE(NamedChild<QScrollArea>(window, "engineScrollArea")->height(), boxesArea.height());
  // The six columns spread over the width they gained.
  EXPECT_GT(EngineBox(window, 5)->x(), lastColumn.x());
  // Even maximised, the frame must stay within the available area.
  EXPECT_TRUE(Available().contains(window.frameGeometry()));
}

}  // namespace

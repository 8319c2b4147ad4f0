/*
 * Checks the keyboard of the main and results windows: each shortcut, Enter in the input boxes and
 * each access key must fire its action exactly once, and Alt+H must open the Help menu. Enter
 * inside the open pages list must only pick an entry. Triggers strips an action's connected work,
 * counts its triggered signal with a spy while the key is pressed, and returns the count. Tables
 * pair each key with the action it should fire.
 */
#include "app/main_window.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "tests/support/main_window_controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::Action;
using testsupport::HelpMenu;
using testsupport::PagesBox;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

// The keys that drive the windows. Each action's own work is taken off first,
// so a key is seen doing exactly what choosing its menu item does: trigger it.
class Keyboard : public ::testing::Test {
 protected:
  // Key clicks go to the focused widget of the active window, so each test waits until the window
  // is active before pressing anything.
  static void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  // How often `action` is triggered by `press`.
  static int Triggers(QAction* action, const std::function<void()>& press) {
    // The disconnect must come before the spy is made, or it would cut the spy's own connection
    // too and every count would read 0.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy spy(action, &QAction::triggered);
    press();
    return static_cast<int>(spy.count());
  }

  frmMainForm window;
};

TEST_F(Keyboard, TheMainWindowsKeysDoWhatTheirMenuItemsDo) {
  Show(window);
  QAction* findRanking = Action(window, "findRankingAction");
  QLineEdit* words = SearchWordsBox(window);
  // One row per key: a label for failures, the action expected, the widget focused first, and the
  // key with its modifiers.
  const struct {
    const char* what;
    QAction* action;
    QWidget* focus;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"F5", findRanking, words, Qt::Key_F5, Qt::NoModifier},
      {"Enter in the search words", findRanking, words, Qt::Key_Return, Qt::NoModifier},
      {"Enter in the web site", findRanking, WebSiteBox(window), Qt::Key_Return, Qt::NoModifier},
      {"Enter in the pages box", findRanking, PagesBox(window), Qt::Key_Return, Qt::NoModifier},
      {"Alt+F", findRanking, words, Qt::Key_F, Qt::AltModifier},
      {"Alt+S", Action(window, "selectAllAction"), words, Qt::Key_S, Qt::AltModifier},
      {"Alt+C", Action(window, "clearAllAction"), words, Qt::Key_C, Qt::AltModifier},
      {"Alt+W", Action(window, "webBrowserAction"), words, Qt::Key_W, Qt::AltModifier},
      {"Alt+E", Action(window, "enginesAction"), words, Qt::Key_E, Qt::AltModifier},
      {"Alt+T", Action(window, "historyAction"), words, Qt::Key_T, Qt::AltModifier},
      {"Ctrl+H", Action(window, "historyAction"), words, Qt::Key_H, Qt::ControlModifier},
      {"Alt+X", Action(window, "exitAction"), words, Qt::Key_X, Qt::AltModifier},
      {"Ctrl+Q", Action(window, "exitAction"), words, Qt::Key_Q, Qt::ControlModifier},
  };
  for (const auto& k : keys) {
    k.focus->setFocus();
    // The key goes to whatever widget holds focus after setFocus, as a person's key press would.
    QWidget* target = QApplication::focusWidget();
    // Zero or two triggers both fail, and the row's label names which key it was.
    EXPECT_EQ(Triggers(k.action, [&] { QTest::keyClick(target, Qt::Key(k.key), k.modifiers); }), 1) << k.what;
  }
  // The access key types no letter into the field.
  EXPECT_EQ(words->text(), "");
}

TEST_F(Keyboard, AltHOpensTheHelpMenuWhoseItemsHaveAccessKeys) {
  Show(window);
  SearchWordsBox(window)->setFocus();
  QTest::keyClick(SearchWordsBox(window), Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(HelpMenu(window)->isVisible());
  // QKeySequence::mnemonic reads the letter marked with & in each caption and gives it as Alt plus
  // that letter; separators have no caption and are skipped.
  QStringList keys;
  for (QAction* a : HelpMenu(window)->actions())
    if (!a->isSeparator()) keys << QKeySequence::mnemonic(a->text()).toString();
  EXPECT_EQ(keys, QStringList({"Alt+A", "Alt+D", "Alt+L", "Alt+U"}));
  HelpMenu(window)->close();
}

TEST_F(Keyboard, EnterInThePagesBoxsOpenListPicksTheEntryOnly) {
  Show(window);
  const int start = PagesBox(window)->currentIndex();
  PagesBox(window)->showPopup();
  QAbstractItemView* list = PagesBox(window)->view();
  // The popup list is a separate top-level window, so keys are sent only once it is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Down then Return inside the open list picks the next entry; Return is taken by the list, so
  // Find Ranking fires 0 times.
  EXPECT_EQ(Triggers(Action(window, "findRankingAction"),
                     [&] {
                       QTest::keyClick(list, Qt::Key_Down);
                       QTest::keyClick(list, Qt::Key_Return);
                     }),
            0);
  // Starting on "10", the third item, the box ends on "25", the fourth.
  EXPECT_EQ(PagesBox(window)->currentIndex(), start + 1);
}

TEST_F(Keyboard, TheResultsWindowsKeysDoWhatTheirMenuItemsDo) {
  frmResults& results = results::LoadResults();
  Show(results);
  // A disabled action's shortcut does not fire, so these two are enabled by hand first.
  Action(results, "stopAction")->setEnabled(true);    // as while a run goes on
  Action(results, "saveAsAction")->setEnabled(true);  // as once a row is written
  const struct {
    const char* what;
    QAction* action;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Ctrl+P", Action(results, "printAction"), Qt::Key_P, Qt::ControlModifier},
      {"Ctrl+S", Action(results, "saveAsAction"), Qt::Key_S, Qt::ControlModifier},
      {"Escape", Action(results, "stopAction"), Qt::Key_Escape, Qt::NoModifier},
      {"Ctrl+W", Action(results, "exitAction"), Qt::Key_W, Qt::ControlModifier},
      {"Alt+P", Action(results, "printAction"), Qt::Key_P, Qt::AltModifier},
      {"Alt+X", Action(results, "exitAction"), Qt::Key_X, Qt::AltModifier},
  };
  // Each key is sent to the results grid and must trigger its action once.
  for (const auto& k : keys)
    EXPECT_EQ(Triggers(k.action, [&] { QTest::keyClick(&results.Grid(), Qt::Key(k.key), k.modifiers); }), 1)
        << k.what;
  // The fixture does not own the results window, so the test deletes it.
  delete results::LoadedResults();
}

}  // namespace

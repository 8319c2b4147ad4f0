#include "app/main_window.h"
#include "app/search_view_adapter.h"
#include "results/flex_grid.h"
#include "results/frm_results.h"
#include "search/search_state.h"
#include "tests/support/search_state_guard.h"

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

// The keys that drive the windows. Each action's own work is taken off first,
// so a key is seen doing exactly what choosing its menu item does: trigger it.
class Keyboard : public ::testing::Test {
 protected:
  testsupport::SearchStateGuard searchState;
  Keyboard() : adapter(window) { RankscoutMod::SetSearchView(&adapter); }

  static void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  // How often `action` is triggered by `press`.
  static int Triggers(QAction* action, const std::function<void()>& press) {
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy spy(action, &QAction::triggered);
    press();
    return static_cast<int>(spy.count());
  }

  frmMainForm window;
  SearchViewAdapter adapter;
};

TEST_F(Keyboard, TheMainWindowsKeysDoWhatTheirMenuItemsDo) {
  Show(window);
  const struct {
    const char* what;
    QAction* action;
    QWidget* focus;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"F5", window.mnuFindRanking, window.Text1, Qt::Key_F5, Qt::NoModifier},
      {"Enter in the search words", window.mnuFindRanking, window.Text1, Qt::Key_Return, Qt::NoModifier},
      {"Enter in the web site", window.mnuFindRanking, window.Text3, Qt::Key_Return, Qt::NoModifier},
      {"Enter in the pages box", window.mnuFindRanking, window.Combo1, Qt::Key_Return, Qt::NoModifier},
      {"Alt+F", window.mnuFindRanking, window.Text1, Qt::Key_F, Qt::AltModifier},
      {"Alt+S", window.mnuSelectAll, window.Text1, Qt::Key_S, Qt::AltModifier},
      {"Alt+C", window.mnuClearAll, window.Text1, Qt::Key_C, Qt::AltModifier},
      {"Alt+W", window.mnuWebBrowser, window.Text1, Qt::Key_W, Qt::AltModifier},
      {"Alt+X", window.mnuExit, window.Text1, Qt::Key_X, Qt::AltModifier},
      {"Ctrl+Q", window.mnuExit, window.Text1, Qt::Key_Q, Qt::ControlModifier},
  };
  for (const auto& k : keys) {
    k.focus->setFocus();
    QWidget* target = QApplication::focusWidget();
    EXPECT_EQ(Triggers(k.action, [&] { QTest::keyClick(target, Qt::Key(k.key), k.modifiers); }), 1) << k.what;
  }
  // The access key types no letter into the field.
  EXPECT_EQ(window.Text1->text(), "");
}

TEST_F(Keyboard, AltHOpensTheHelpMenuWhoseItemsHaveAccessKeys) {
  Show(window);
  window.Text1->setFocus();
  QTest::keyClick(window.Text1, Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(window.mnuHelp->isVisible());
  QStringList keys;
  for (QAction* a : window.mnuHelp->actions())
    if (!a->isSeparator()) keys << QKeySequence::mnemonic(a->text()).toString();
  EXPECT_EQ(keys, QStringList({"Alt+A", "Alt+D", "Alt+L", "Alt+U"}));
  window.mnuHelp->close();
}

TEST_F(Keyboard, EnterInThePagesBoxsOpenListPicksTheEntryOnly) {
  Show(window);
  const int start = window.Combo1->currentIndex();
  window.Combo1->showPopup();
  QAbstractItemView* list = window.Combo1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(Triggers(window.mnuFindRanking,
                     [&] {
                       QTest::keyClick(list, Qt::Key_Down);
                       QTest::keyClick(list, Qt::Key_Return);
                     }),
            0);
  EXPECT_EQ(window.Combo1->currentIndex(), start + 1);
}

TEST_F(Keyboard, TheResultsWindowsKeysDoWhatTheirMenuItemsDo) {
  frmResults& results = results::LoadResults();
  Show(results);
  results.mnuStop->setEnabled(true);    // as while a run goes on
  results.mnuSaveAs->setEnabled(true);  // as once a row is written
  const struct {
    const char* what;
    QAction* action;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Ctrl+P", results.mnuPrint, Qt::Key_P, Qt::ControlModifier},
      {"Ctrl+S", results.mnuSaveAs, Qt::Key_S, Qt::ControlModifier},
      {"Escape", results.mnuStop, Qt::Key_Escape, Qt::NoModifier},
      {"Ctrl+W", results.mnuExit, Qt::Key_W, Qt::ControlModifier},
      {"Alt+P", results.mnuPrint, Qt::Key_P, Qt::AltModifier},
      {"Alt+X", results.mnuExit, Qt::Key_X, Qt::AltModifier},
  };
  for (const auto& k : keys)
    EXPECT_EQ(Triggers(k.action, [&] { QTest::keyClick(results.MSHFlexGrid1, Qt::Key(k.key), k.modifiers); }), 1)
        << k.what;
  delete results::LoadedResults();
}

}  // namespace

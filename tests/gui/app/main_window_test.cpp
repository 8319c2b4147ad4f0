/*
 * Checks the main window's layout and its menu actions. Widgets are found by helpers or by frame
 * title and label text, and their parents and geometry are compared with positions written in
 * twips. Further tests trigger actions directly: Select All and Clear All, Find Ranking's
 * validation messages and the inputs it passes to the results window, Web Browser's opened
 * address, and Exit. A message box recorder in the fixture collects each prompt shown, and the
 * fixture deletes any results window a test opened.
 */
#include "app/main_window.h"
#include "platform/ui/window_measures.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/opened_urls.h"
#include "tests/support/start_records.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

using platform::TwipsRect;
using testsupport::Action;
using testsupport::EngineBox;
using testsupport::HelpMenu;
using testsupport::PagesBox;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

class MainWindow : public ::testing::Test {
 protected:
  ~MainWindow() override {
    delete results::LoadedResults();
  }

  // Shorthand for the engine check box at index i; the tests use indexes 0 to 89.
  QCheckBox& Box(int i) { return *EngineBox(window, i); }

  frmMainForm window;
  testsupport::MessageBoxRecorder messages;
};

// The frames and labels that nothing reads after construction, found by what they show.
QGroupBox* FrameTitled(const QWidget& window, const QString& title) {
  // findChildren searches all descendants, so a frame nested anywhere is found; the first exact
  // title match wins, and nullptr means none.
  for (QGroupBox* frame : window.findChildren<QGroupBox*>())
    if (frame->title() == title) return frame;
  return nullptr;
}

// Like FrameTitled: exact text, first match, nullptr if none.
QLabel* LabelReading(const QWidget& window, const QString& text) {
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

TEST_F(MainWindow, HasItsCaptionClientAreaAndControlsWhereTheyBelong) {
  EXPECT_EQ(window.windowTitle(), "Hallvane, LLC                               Rankscout");
  EXPECT_EQ(window.centralWidget()->size(), platform::TwipsSize(9225, 8325));

  QGroupBox* inputs = FrameTitled(window, "Web Site Search");
  QGroupBox* engines = FrameTitled(window, "Search Engines");
  ASSERT_NE(inputs, nullptr);
  ASSERT_NE(engines, nullptr);
  // One expected control: the widget, the parent it must sit in, its rectangle in twips relative
  // to that parent, and text naming it in failures.
  struct Placed {
    QWidget* widget;
    QWidget* container;
    QRect twips;
    QString text;
  };
  const std::vector<Placed> controls = {
      {inputs, window.centralWidget(), {240, 120, 8775, 2055}, "Web Site Search"},
      {LabelReading(window, "Search Words:"), inputs, {960, 480, 1095, 255}, "Search Words:"},
      {SearchWordsBox(window), inputs, {2040, 480, 6495, 285}, ""},
      {LabelReading(window, "Web Site or Results:"), inputs, {600, 960, 1455, 255}, "Web Site or Results:"},
      {WebSiteBox(window), inputs, {2040, 960, 6495, 285}, ""},
      {LabelReading(window, "Search  first"), inputs, {1080, 1440, 855, 255}, "Search  first"},
      {PagesBox(window), inputs, {2040, 1440, 975, 315}, "10"},
      {LabelReading(window, "pages."), inputs, {3000, 1440, 735, 255}, "pages."},
      // The engine frame is the first group of the scrolled page, which stands where the frame was measured.
      {testsupport::NamedChild<QScrollArea>(window, "engineScrollArea"), window.centralWidget(),
       {240, 2280, 8775, 5895}, "engineScrollArea"},
      {engines, testsupport::NamedChild<QWidget>(window, "enginePage"), {0, 0, 8775, 5895}, "Search Engines"},
  };
  // Geometry is relative to the parent, so each rectangle is checked against the container listed
  // with it.
  for (const Placed& c : controls) {
    ASSERT_NE(c.widget, nullptr) << c.text.toStdString();
    EXPECT_EQ(c.widget->parentWidget(), c.container) << c.text.toStdString();
    EXPECT_EQ(c.widget->geometry(),
              TwipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()))
        << c.text.toStdString();
  }
  // The box starts on "10", is editable so any number can be typed, and lists eleven values in
  // ascending order.
  EXPECT_EQ(PagesBox(window)->currentText(), "10");
  EXPECT_TRUE(PagesBox(window)->isEditable());
  QStringList items;
  for (int i = 0; i < PagesBox(window)->count(); ++i) items << PagesBox(window)->itemText(i);
  EXPECT_EQ(items, QStringList({"1", "5", "10", "25", "50", "75", "100", "250", "500", "750", "1000"}));
}

TEST_F(MainWindow, EngineBoxesStandInSixColumnsWithTheirCaptionsInIndexOrder) {
  // Indexes 26 and 43 share the caption "Info", and indexes 87 to 89 have empty captions.
  const std::vector<std::pair<int, QString>> samples = {
      {0, "About"},  {3, "Alta Vista"}, {21, "Google"},  {26, "Info"},       {43, "Info"},
      {46, "2020 Search"}, {81, "7 Search"}, {85, "MSN Beta"}, {86, "Goaio"}, {87, ""},
      {88, ""}, {89, ""}};
  for (const auto& [index, caption] : samples) EXPECT_EQ(Box(index).text(), caption) << index;
  for (int i = 0; i < 90; ++i) {
    QCheckBox& box = Box(i);
    EXPECT_EQ(box.parentWidget(), FrameTitled(window, "Search Engines"));
    EXPECT_FALSE(box.isChecked());
    // Six per row: x = 120 + 1440 × (i mod 6) and y = 360 + 360 × (i div 6) twips, so the 90 boxes
    // fill 15 rows.
    EXPECT_EQ(box.pos(), QPoint(platform::Twips(120 + 1440 * (i % 6)), platform::Twips(360 + 360 * (i / 6))))
        << i;
    EXPECT_EQ(box.height(), platform::Twips(255));
    EXPECT_GE(box.width(), platform::Twips(735));
    EXPECT_LE(box.width(), platform::Twips(1455));
  }
  // Box 87 is in column 3 (120 + 4320 = 4440) and box 89 in column 5 (120 + 7200 = 7320).
  EXPECT_EQ(Box(87).x(), platform::Twips(4440));
  EXPECT_EQ(Box(89).x(), platform::Twips(7320));
}

TEST_F(MainWindow, FocusStartsInSearchWordsThenMovesToWebSite) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Focus starts in the search words box once the window is shown, and Tab follows search words,
  // web site, then the pages box.
  EXPECT_EQ(QApplication::focusWidget(), SearchWordsBox(window));
  QTest::keyClick(SearchWordsBox(window), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WebSiteBox(window));
  QTest::keyClick(WebSiteBox(window), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), PagesBox(window));
}

// A pages value typed into the box is taken as typed: "2" must not be
// completed to the list's "25", nor "10" to "100".
TEST_F(MainWindow, APagesValueTypedIntoTheBoxStaysAsTyped) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const char* typed : {"2", "10", "7"}) {
    PagesBox(window)->setFocus();
    // Selecting all first makes the typed text replace the previous value rather than add to it.
    PagesBox(window)->lineEdit()->selectAll();
    QTest::keyClicks(PagesBox(window)->lineEdit(), QString::fromLatin1(typed));
    // Tab leaves the box, which commits the edit; "7" is not in the list and must still be kept.
    QTest::keyClick(PagesBox(window), Qt::Key_Tab);
    EXPECT_EQ(PagesBox(window)->currentText(), QString::fromLatin1(typed));
  }
}

TEST_F(MainWindow, MenuBarAndHelpMenuAreInOrder) {
  // Captions as they read; the "&" marks the access key's letter.
  const auto caption = [](const QAction* a) { return QString(a->text()).remove(QLatin1Char('&')); };
  QStringList bar;
  for (QAction* a : window.menuBar()->actions()) bar << caption(a);
  EXPECT_EQ(bar, QStringList({"Find Ranking", "Select All", "Clear All", "Web Browser", "Engines\u2026", "History", "Help", "Exit"}));
  const QList<QAction*> help = HelpMenu(window)->actions();
  // Six entries: About, a separator, Disclaimer, License, a separator, Update.
  ASSERT_EQ(help.size(), 6);
  EXPECT_EQ(caption(help[0]), "About");
  EXPECT_TRUE(help[1]->isSeparator());
  EXPECT_EQ(caption(help[2]), "Disclaimer");
  EXPECT_EQ(caption(help[3]), "License");
  EXPECT_TRUE(help[4]->isSeparator());
  EXPECT_EQ(caption(help[5]), "Update");
}

TEST_F(MainWindow, SelectAllTicksEveryBoxAndClearAllResetsTheInputs) {
  SearchWordsBox(window)->setText("red shoes");
  WebSiteBox(window)->setText("example.com");
  Action(window, "selectAllAction")->trigger();
  for (int i = 0; i < 90; ++i) EXPECT_TRUE(Box(i).isChecked()) << i;
  Action(window, "clearAllAction")->trigger();
  for (int i = 0; i < 90; ++i) EXPECT_FALSE(Box(i).isChecked()) << i;
  EXPECT_EQ(SearchWordsBox(window)->text(), "");
  EXPECT_EQ(WebSiteBox(window)->text(), "");
  // Clear All sets the pages box to "25", not back to the "10" it starts with.
  EXPECT_EQ(PagesBox(window)->currentText(), "25");
}

// One validation case: which box to tick (-1 for none), the two texts, the prompts expected in
// order, and whether the results window should end up visible.
struct ValidationCase {
  const char* name;
  int tickedBox;  // -1: none
  QString words;
  QString site;
  std::vector<QString> messages;
  bool resultsOpened;
};

class FindRankingValidation : public MainWindow,
                              public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(FindRankingValidation, ShowsTheRightMessagesAndStartsOnlyWithEverythingFilled) {
  const ValidationCase& c = GetParam();
  if (c.tickedBox >= 0) Box(c.tickedBox).setChecked(true);
  SearchWordsBox(window)->setText(c.words);
  WebSiteBox(window)->setText(c.site);
  // The main window is shown first because a successful run hides it while the results window
  // opens; after a message it stays visible.
  window.show();
  Action(window, "findRankingAction")->trigger();
  EXPECT_EQ(messages.prompts(), c.messages);
  for (const auto& shown : messages.shown()) {
    EXPECT_EQ(shown.title, "Rankscout");
    EXPECT_EQ(shown.buttons, platform::MsgBoxButtons::OK);
  }
  const frmResults* results = results::LoadedResults();
  EXPECT_EQ(results != nullptr && results->isVisible(), c.resultsOpened);
  EXPECT_EQ(window.isVisible(), !c.resultsOpened);
}

// The engine check comes first, then search words, then web site, and each case expects at most
// one message. A single blank counts as search words, and box 88, with an empty caption, counts as
// an engine.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FindRankingValidation,
    ::testing::Values(
        ValidationCase{"no_box_ticked", -1, "red shoes", "example.com",
                       {"You must select a Search Engine"}, false},
        ValidationCase{"no_box_and_empty_texts", -1, "", "", {"You must select a Search Engine"}, false},
        ValidationCase{"box_with_empty_texts", 86, "", "", {"You must enter search words."}, false},
        ValidationCase{"only_search_words", 86, "red shoes", "", {"You must enter website."}, false},
        ValidationCase{"single_blank_counts_as_words", 86, " ", "example.com", {}, true},
        ValidationCase{"only_a_spare_box", 88, "red shoes", "example.com", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, FindRankingStoresTheInputsAndTheRunFillsTheCaptionColumn) {
  Box(87).setChecked(true);
  // Surrounding spaces and the site's capitals are kept, and "12 pages" yields 12 as the pages
  // value.
  SearchWordsBox(window)->setText(" red shoes ");
  WebSiteBox(window)->setText("Example.com");
  PagesBox(window)->setEditText("12 pages");
  Action(window, "findRankingAction")->trigger();
  const frmResults* results = results::LoadedResults();
  ASSERT_NE(results, nullptr);
  // The run was asked with the texts as typed and the pages box's number.
  EXPECT_TRUE(results->PrintHeading().contains(
      QString::fromUtf8("search words:  red shoes  \u2014 web site: Example.com \u2014 pages: 12 \u2014")))
      << results->PrintHeading().toStdString();
  // The caption column is filled for engines that were not ticked too: row 22 reads "Google", the
  // caption of box 21, while only box 87 is ticked.
  EXPECT_EQ(results->Grid().TextMatrix(22, 0), "Google");
  EXPECT_EQ(results->Grid().TextMatrix(88, 0), "");
  EXPECT_EQ(results->Grid().TextMatrix(88, 2), "");
}

TEST_F(MainWindow, APagesValuePastWhatCanBeCountedIsCappedAndSaidSoWhileTheBoxReadsAsTyped) {
  Box(87).setChecked(true);
  SearchWordsBox(window)->setText("red shoes");
  WebSiteBox(window)->setText("example.com");
  const QString capped =
      "The pages value is more than can be counted; each engine is asked for at most 1000000000001 result pages.";
  std::size_t told = 0;
  // The first three values are beyond what can be counted and each adds one capped message, so the
  // prompt count goes 1, 2, 3, then stays at 3 for "1000000000000".
  for (const char* pages : {"1e300", "1e999", "1000000000001", "1000000000000"}) {
    SCOPED_TRACE(pages);
    PagesBox(window)->setEditText(pages);
    Action(window, "findRankingAction")->trigger();
    // The largest value that can be counted runs without a word.
    if (QByteArray(pages) != "1000000000000") ++told;
    ASSERT_EQ(messages.prompts().size(), told);
    if (told > 0) {
      EXPECT_EQ(messages.prompts().back(), capped);
    }
    // The box keeps the text as typed even when the value was capped.
    EXPECT_EQ(PagesBox(window)->currentText(), pages);
    // Deleted each round so that each round starts with no results window.
    delete results::LoadedResults();
  }
}

TEST_F(MainWindow, WebBrowserOpensTheWebSiteTextInTheDesktopsBrowser) {
  testsupport::OpenedUrls desktop;
  WebSiteBox(window)->setText("example.com/");

  Action(window, "webBrowserAction")->trigger();

  EXPECT_EQ(desktop.urls(), std::vector<QUrl>{QUrl("http://example.com/")});
  EXPECT_TRUE(messages.shown().empty());
}

using MainWindowDeathTest = MainWindow;

TEST_F(MainWindowDeathTest, ExitAndTheCloseButtonEndTheProgramAtOnce) {
  // The threadsafe style runs each death test in a freshly started copy of the test program rather
  // than a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  window.show();
  // Both the Exit action and closing the window must end the process with exit code 0.
  EXPECT_EXIT(Action(window, "exitAction")->trigger(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(window.close(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

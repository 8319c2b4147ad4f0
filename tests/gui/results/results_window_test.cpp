/*
 * Checks the results window against the main window that loads it: its caption, size in twips,
 * grid shape and menu, and what preparing the grid writes. It also checks that closing the window
 * by menu or by the close button clears the rows, unloads the window and brings the main window
 * back. Searches start through the main window's Find Ranking action, with engine, words and site
 * set in its boxes. Network helpers either make every page fail at once or answer from a FakeWeb.
 * The fixture deletes any results window still loaded after each test, so the next test starts
 * with none.
 */
#include "app/main_window.h"
#include "platform/ui/window_measures.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/results_grid.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/fake_web.h"
#include "tests/support/main_window_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using testsupport::Action;
using testsupport::EngineBox;
using testsupport::PagesBox;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

class ResultsWindow : public ::testing::Test {
 protected:
  // Deletes whatever results window is still loaded. Deleting a null pointer does nothing.
  ~ResultsWindow() override { delete results::LoadedResults(); }

  frmResults& Prepared() {
    frmResults& window = results::LoadResults();
    // LoadResults hands back the loaded window, and PrepareResultsGrid then fills its grid.
    PrepareResultsGrid(window);
    return window;
  }

  frmMainForm main;
};

TEST_F(ResultsWindow, HasItsCaptionGeometryMenuAndGrid) {
  frmResults& window = Prepared();
  EXPECT_EQ(window.windowTitle(), "Rankscout Results");
  // As wide again as the "Checked" column, so the five columns fit side by side.
  EXPECT_EQ(window.centralWidget()->size(), platform::TwipsSize(10350 + 3300, 6255));
  FixedHeaderGrid& grid = window.Grid();
  // The grid sits 240 twips in from the top left and grows by the same 3300 as the window.
  EXPECT_EQ(grid.geometry(), platform::TwipsRect(240, 240, 9855 + 3300, 5775));
  EXPECT_EQ(grid.rowCount(), 91);
  EXPECT_EQ(grid.columnCount(), 5);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_DOUBLE_EQ(grid.font().pointSizeF(), 8.25);
  QStringList menu;
  // Menu texts are compared without their & mnemonic marks.
  for (QAction* a : window.menuBar()->actions()) menu << QString(a->text()).remove(QLatin1Char('&'));
  EXPECT_EQ(menu, QStringList({"Exit", "Print", "Stop", "Save As\u2026"}));
  EXPECT_FALSE(Action(window, "stopAction")->isEnabled());  // no run goes on
  EXPECT_EQ(Action(window, "stopAction")->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(ResultsWindow, PrepareWritesWidthsAndHeadersOnlyAndLeavesTheWindowHidden) {
  frmResults& first = Prepared();
  // A cell written before the second Prepared call must survive it, because preparing writes only
  // widths and headers.
  first.Grid().SetTextMatrix(5, 2, "kept");
  frmResults& window = Prepared();
  // While a window is loaded, LoadResults returns that same window.
  EXPECT_EQ(&window, &first);
  EXPECT_FALSE(window.isVisible());
  const int widths[] = {1400, 2000, 4000, 2100, 3300};
  const char* headers[] = {"Search Engine", "Ranking Page", "Search Words", "Web Site", "Checked"};
  for (int col = 0; col < 5; ++col) {
    // Widths are given in twips and converted by platform::Twips before comparing with the grid's
    // widths.
    EXPECT_EQ(window.Grid().columnWidth(col), platform::Twips(widths[col]));
    EXPECT_EQ(window.Grid().TextMatrix(0, col), headers[col]);
  }
  EXPECT_EQ(window.Grid().TextMatrix(5, 2), "kept");
}

class ClosingResults : public ResultsWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingResults, ClearsTheRowsUnloadsTheWindowAndShowsTheMainWindow) {
  testsupport::ProxyToNowhere noWay;  // every page fails at once
  EngineBox(main, 21)->setChecked(true);
  SearchWordsBox(main)->setText("red shoes");
  WebSiteBox(main)->setText("example.com");
  Action(main, "findRankingAction")->trigger();
  // QPointer turns null if the window is deleted, so the later checks can tell a deleted window
  // from one that only hid.
  QPointer<frmResults> window = results::LoadedResults();
  ASSERT_TRUE(window && window->isVisible());
  ASSERT_FALSE(main.isVisible());
  // Fills rows 1 to 90, columns 0 to 3, so any cell the closing fails to clear shows up.
  for (int row = 1; row <= 90; ++row)
    for (int col = 0; col < 4; ++col) window->Grid().SetTextMatrix(row, col, "x");
  // Kept as a raw pointer, and used below only while window is not null.
  FixedHeaderGrid* grid = &window->Grid();

  if (QString(GetParam()) == "exit_menu") {
    Action(*window, "exitAction")->trigger();
  } else {
    window->close();
  }
  // Rows 1 to 90 are emptied before the window goes; the header stays.
  if (window) {
    for (int row = 1; row <= 90; ++row)
      for (int col = 0; col < 4; ++col) EXPECT_EQ(grid->TextMatrix(row, col), "") << row;
    EXPECT_EQ(grid->TextMatrix(0, 1), "Ranking Page");
    EXPECT_FALSE(window->isVisible());
  }
  EXPECT_EQ(results::LoadedResults(), nullptr);
  EXPECT_TRUE(main.isVisible());

  // A later search loads a fresh, empty window.
  Action(main, "findRankingAction")->trigger();
  frmResults* next = results::LoadedResults();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isVisible());
  // The new window shows only what the new search wrote: Google in row 22, and nothing in row 23's
  // site column where x had been.
  EXPECT_EQ(next->Grid().TextMatrix(22, 0), "Google");
  EXPECT_EQ(next->Grid().TextMatrix(23, 3), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingResults, ::testing::Values("exit_menu", "close_button"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ResultsWindow, ClosingItDuringARunBringsTheMainWindowBackAndWritesNoFurtherRow) {
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  // Every engine answers with a page that names only another site, so the run goes on to later
  // pages.
  testsupport::ServeEveryEngine(web, testsupport::FakeResponse::Page("<p>www.other.example</p>"));
  EngineBox(main, 21)->setChecked(true);
  EngineBox(main, 23)->setChecked(true);
  SearchWordsBox(main)->setText("red shoes");
  WebSiteBox(main)->setText("example.com");
  PagesBox(main)->setEditText("2");
  QPointer<frmResults> window;
  // The user closes the window while Google's second page loads.
  web.OnRequest([&](const testsupport::FakeRequest&) {
    if (web.RequestedUrlsWithoutResends().size() == 2) {
      window = results::LoadedResults();
      window->close();
    }
  });
  Action(main, "findRankingAction")->trigger();
  // Exactly two requests are made, so no page is fetched after the close.
  EXPECT_EQ(web.RequestedUrlsWithoutResends().size(), 2u);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(results::LoadedResults(), nullptr);
  if (window) {
    // If the window object remains, row 22's words and row 24's engine stay empty, so no row was
    // written after the close.
    EXPECT_EQ(window->Grid().TextMatrix(22, 2), "");
    EXPECT_EQ(window->Grid().TextMatrix(24, 0), "");
  }
}

}  // namespace

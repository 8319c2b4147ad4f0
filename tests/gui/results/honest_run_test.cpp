/*
 * Runs a ranking search through the real results window against a fake web, then checks the grid,
 * status line, Stop action and progress bar. The HonestRun fixture ticks three engine boxes and
 * serves a page without the site for every page. Each test then re-serves the pages it needs
 * before calling Run. Run hides the main form, loads the results window and shows the run in it.
 */
#include "app/main_window.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/engine_boxes.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/fake_web.h"
#include "tests/support/named_child.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;
using testsupport::Action;

// Each engine's grid row is one below its box index: box 5 is row 6, box 21 is row 22 and box 69
// is row 70. Row 0 holds the column headings.
constexpr int kAolRow = 6;      // box 5
constexpr int kGoogleRow = 22;  // box 21
constexpr int kYahooRow = 70;   // box 69

// A page served with kHit counts as a find for the wanted site. One served with kMiss names a
// different site, so it counts as checked without a find.
const QByteArray kHit = "<p>1. <b>www.site.example</b></p>";
const QByteArray kMiss = "<p>1. www.other.example</p>";

// Google, Yahoo and AOL ticked, three pages each, run in the real results window
// against the fake web.
class HonestRun : public ::testing::Test {
 protected:
  HonestRun() {
    testsupport::EnterProgramFolder();
    for (int box = 0; box < kEngineBoxCount; ++box) inputs.boxes.captions[std::size_t(box)] = EngineBoxCaption(box);
    for (int box : {5, 21, 69}) inputs.boxes.ticked[std::size_t(box)] = true;
    // By default all nine pages (three hosts, pages 1 to 3) answer with kMiss.
    for (const char* host : {"aol.test", "google.test", "yahoo.test"})
      for (int page = 1; page <= 3; ++page)
        web.Serve(QStringLiteral("%1/p%2").arg(QLatin1String(host)).arg(page), FakeResponse::Page(kMiss));
  }
  // Deletes the results window if it is still loaded. After the Stop test closes it, LoadedResults
  // is null, and deleting null does nothing.
  ~HonestRun() override { delete results::LoadedResults(); }

  // Pages are requested as the host followed by /p and the page number, the same form as the URLs
  // the fixture and tests serve.
  static EngineDefinition Engine(const char* caption, const char* host) {
    return {caption, 1, LastPage::StepTimesPagesPlusStep, host, {Text("/p"), PageValue(Page::Number)}};
  }

  // What Find Ranking does, with this catalogue.
  void Run() {
    // The main form comes back only when the results window emits Unloaded, which the Stop test
    // checks after closing it.
    main.hide();
    window = &results::LoadResults();
    QObject::connect(window, &frmResults::Unloaded, &main, &QWidget::show);
    // The tests read the grid right after Run returns, so ShowRun has carried the run to its end,
    // or to Stop, before returning.
    RankingRun run(RequestOf(inputs, catalogue), DesktopRunOptions({}));
    window->ShowRun(run, inputs);
  }

  FixedHeaderGrid& Grid() { return window->Grid(); }
  QProgressBar* RunProgressBar() { return testsupport::NamedChild<QProgressBar>(*window, "runProgressBar"); }

  frmMainForm main;
  SearchInputs inputs{"rank scout", "www.site.example", 2, {}};
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  std::vector<EngineDefinition> catalogue = {Engine("AOL", "aol.test"), Engine("Google", "google.test"),
                                             Engine("Yahoo", "yahoo.test")};
  QPointer<frmResults> window;
};

TEST_F(HonestRun, AnUnreachableEngineIsToldApartFromOneThatDoesNotListTheSite) {
  // AOL's three pages close the connection, Google lists the site only on page 2, and Yahoo keeps
  // the default kMiss pages.
  for (int page = 1; page <= 3; ++page) web.Serve(QStringLiteral("aol.test/p%1").arg(page), FakeResponse::Closed());
  web.Serve("google.test/p2", FakeResponse::Page(kHit));
  Run();

  const QString lost = QString::fromUtf8("0 of 3 pages \u2014 connection lost");
  const struct {
    int row;
    QStringList cells;
    bool warned;
  } rows[] = {
      {kAolRow, {"AOL", "", "rank scout", "www.site.example", lost}, true},
      {kGoogleRow, {"Google", "2", "rank scout", "www.site.example", "3 of 3 pages"}, false},
      {kYahooRow, {"Yahoo", "", "rank scout", "www.site.example", "3 of 3 pages"}, false},
  };
  // Column 1 holds the page where the site was found, and is empty when it was not found. Only the
  // unreachable engine's checked cell is warned.
  for (const auto& r : rows) {
    for (int col = 0; col < kResultsColumns; ++col)
      EXPECT_EQ(Grid().TextMatrix(r.row, col), r.cells[col]) << r.row << "," << col;
    EXPECT_EQ(Grid().CellWarned(r.row, kCheckedColumn), r.warned) << r.row;
  }
  EXPECT_EQ(Grid().item(kAolRow, kCheckedColumn)->toolTip(),
            "page 1: connection lost\npage 2: connection lost\npage 3: connection lost");
  // Rows the run does not write stay as they were.
  EXPECT_EQ(Grid().TextMatrix(kGoogleRow + 1, kCheckedColumn), "");
  EXPECT_EQ(Grid().TextMatrix(0, kCheckedColumn), "Checked");

  // The elapsed time varies, so only the two ends of the summary are compared. Google counts as
  // found, Yahoo as not found and AOL as not fully checked.
  EXPECT_TRUE(window->StatusText().startsWith("Finished in 0:")) << window->StatusText().toStdString();
  EXPECT_TRUE(window->StatusText().endsWith(
      QString::fromUtf8("\u2014 found on 1 engine, not found on 1, not fully checked 1")));
  EXPECT_FALSE(Action(*window, "stopAction")->isEnabled());
  EXPECT_FALSE(RunProgressBar()->isVisible());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(main.isVisible());

  // All five columns show side by side.
  QTest::qWait(0);
  // The qWait(0) above lets pending layout events run first. A maximum of 0 means no horizontal
  // scrolling is needed.
  EXPECT_EQ(Grid().horizontalScrollBar()->maximum(), 0);
}

TEST_F(HonestRun, StopEndsTheRunButKeepsTheWindowAndTheRowsWrittenSoFar) {
  web.Serve("google.test/p1", FakeResponse::Page(kHit));
  const QByteArray stalled = kMiss + "<p>the rest never comes</p>";
  // The second Google page stalls partway, which keeps the run on it long enough for the timer
  // below to read the window and press Escape.
  web.Serve("google.test/p2", FakeResponse::Stalled(stalled, kMiss.size()));
  QString statusWhileLoading;
  int progressWhileLoading = -1;
  bool stopEnabledWhileLoading = false;
  web.OnRequest([&](const testsupport::FakeRequest& request) {
    if (!request.url.endsWith("google.test/p2")) return;
    // With the window as the timer's context, Qt drops the call if the window is deleted before it
    // fires.
    QTimer::singleShot(300, window, [&] {
      statusWhileLoading = window->StatusText();
      progressWhileLoading = RunProgressBar()->value();
      stopEnabledWhileLoading = Action(*window, "stopAction")->isEnabled();
      window->activateWindow();
      QTest::keyClick(window, Qt::Key_Escape);  // Stop's key
    });
  });
  Run();

  EXPECT_EQ(statusWhileLoading, QString::fromUtf8("Checking Google: page 2 of 3 \u2014 engine 2 of 3"));
  // Four of the nine pages are done: AOL's three and Google's first. 1000 * 4 / 9 is 444 in
  // integer arithmetic.
  EXPECT_EQ(progressWhileLoading, 1000 * 4 / 9);
  EXPECT_TRUE(stopEnabledWhileLoading);

  ASSERT_FALSE(web.requests().empty());
  // Because the last request is Google's page 2, neither Google's page 3 nor any Yahoo page was
  // requested.
  EXPECT_EQ(web.requests().back().url, "http://google.test/p2");  // nothing asked for after the stop
  EXPECT_EQ(Grid().TextMatrix(kAolRow, kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(Grid().TextMatrix(kGoogleRow, 1), "1");
  EXPECT_EQ(Grid().TextMatrix(kGoogleRow, 2), "rank scout");
  EXPECT_EQ(Grid().TextMatrix(kGoogleRow, kCheckedColumn), QString::fromUtf8("1 of 3 pages \u2014 stopped"));
  EXPECT_TRUE(Grid().CellWarned(kGoogleRow, kCheckedColumn));
  EXPECT_EQ(Grid().item(kGoogleRow, kCheckedColumn)->toolTip(), "page 2: stopped\npage 3: stopped");
  EXPECT_EQ(Grid().TextMatrix(kYahooRow, 0), "");  // the run went no further
  EXPECT_TRUE(window->StatusText().startsWith("Stopped after 0:")) << window->StatusText().toStdString();
  // Google counts as found from page 1 despite the stop, AOL as not found, and no engine as not
  // fully checked.
  EXPECT_TRUE(window->StatusText().endsWith(
      QString::fromUtf8("\u2014 found on 1 engine, not found on 1, not fully checked 0")));
  EXPECT_FALSE(Action(*window, "stopAction")->isEnabled());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(main.isVisible());

  // Closing the window afterwards is the usual close.
  FixedHeaderGrid* grid = &Grid();
  window->close();
  // If closing only hid the window, its grid must have been cleared. Either way the results are
  // unloaded and the main form is shown again.
  if (window) {
    EXPECT_EQ(grid->TextMatrix(kGoogleRow, kCheckedColumn), "");
    EXPECT_FALSE(grid->CellWarned(kGoogleRow, kCheckedColumn));
  }
  EXPECT_EQ(results::LoadedResults(), nullptr);
  EXPECT_TRUE(main.isVisible());
}

}  // namespace

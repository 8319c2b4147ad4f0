#include "app/main_window.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/engine_boxes.h"
#include "search/ranking_run.h"
#include "search/search_words.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/fake_web.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using RankscoutMod::EngineDefinition;
using testsupport::CatalogueDefinition;
using testsupport::Action;
using testsupport::FakeResponse;
using testsupport::PagesBox;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

const QByteArray kMissPage =
    "<html><body><h1>Results for red shoes</h1><ol>"
    "<li><a href=\"http://www.shoes.example/red\">Red shoes</a> www.shoes.example/red</li>"
    "</ol></body></html>";
const QByteArray kHitPage =
    "<html><body><h1>Results for red shoes</h1><ol>"
    "<li><a href=\"http://www.example.com/red\">Red shoes</a> www.example.com/red</li>"
    "</ol></body></html>";
const QByteArray kHitPageInCapitals =
    "<html><body><h1>RESULTS FOR RED SHOES</h1><ol><li>WWW.EXAMPLE.COM/RED-SHOES</li></ol></body></html>";

// The whole catalogue, started from the real main window's menu as a person
// would, against a fake web that answers every engine host at once.
class CatalogueRun : public ::testing::Test {
 protected:
  CatalogueRun() {
    // The load's agreement dialogs and update check stay out of this run,
    // whose program folder is the test's own.
    testsupport::EnterProgramFolder();

    testsupport::ServeEveryEngine(web, FakeResponse::Page(kMissPage));
  }
  ~CatalogueRun() override { delete results::LoadedResults(); }

  QString Cell(int row, int col) const {
    return results::LoadedResults()->Grid().TextMatrix(row, col);
  }

  frmMainForm window;
  testsupport::MessageBoxRecorder messages;
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

// What a run with the pages value 1 asks for, walking the boxes 0..89 by their
// captions: a captioned box with a definition asks for its first two pages
// (Yeandi for its one page), any other box for nothing.
std::vector<QString> ExpectedRequests(const frmMainForm& window) {
  std::vector<QString> urls;
  for (int index = 0; index < RankscoutMod::kEngineBoxCount; ++index) {
    const QCheckBox* box = window.EngineBox(index);
    const EngineDefinition* engine = CatalogueDefinition(box->text());
    if (!engine) continue;
    const int pages = box->text() == "Yeandi" ? 1 : 2;
    for (int page = 0; page < pages; ++page) {
      const double counter = 1 + page * engine->step;
      urls.push_back(testsupport::WireForm(RankscoutMod::PageAddress(*engine, RankscoutMod::EncodeWords("red shoes"), counter)));
    }
  }
  return urls;
}

TEST_F(CatalogueRun, SelectAllAsksEveryEngineForItsPagesInBoxOrderAndShowsTheHitsInTheirRows) {
  // Pages on which the site stands, each address written out as the engine gets it.
  web.Serve("www.google.com/search?q=red+shoes&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N",
            FakeResponse::Page(kHitPage));
  for (const char* b : {"1", "11"})
    web.Serve(QStringLiteral("search.yahoo.com/search?p=red+shoes&ei=UTF-8&cop=mss&xargs=0&pstart=1"
                             "&fr=FP-tab-web-t&b=") + b,
              FakeResponse::Page(kHitPage));
  web.Serve("www.info.com/_1_PM44ZQXA24TJ9N__info.icom/search/web/red%2Bshoes/21/20/2"
            "/-/1/0/1/1/1/1/-/-/-/di4%253A1089760966220%253A0%253A?",
            FakeResponse::Page(kHitPage));
  web.Serve("www.yeandi.com/searchresults.asp?term=red+shoes", FakeResponse::Page(kHitPage));
  web.Serve("search.bluewin.ch/bw/search/web/de/result.jsp?qry=red+shoes&qgres=0&what=ch&first=1&qgres=0",
            FakeResponse::Page(kHitPageInCapitals));
  web.Serve("www.sootle.com/search.html?start=10%20&sq=red%20shoes", FakeResponse::Page(kHitPage));
  const std::map<int, QString> hitsByRow = {
      {8, "1"},     // Bluewin, the site in capitals on page 1
      {22, "2"},    // Google
      {27, "2"},    // Info, first box
      {44, "2"},    // Info, second box: the same definition, its own run
      {59, "2"},    // Sootle, whose address holds a blank
      {70, "1,2"},  // Yahoo
      {74, "1"},    // Yeandi, one page only
  };

  window.show();
  SearchWordsBox(window)->setText("red shoes");
  WebSiteBox(window)->setText("example.com");
  PagesBox(window)->setCurrentIndex(PagesBox(window)->findText("1"));
  Action(window, "selectAllAction")->trigger();
  Action(window, "findRankingAction")->trigger();

  EXPECT_TRUE(messages.prompts().empty());
  ASSERT_NE(results::LoadedResults(), nullptr);
  EXPECT_TRUE(results::LoadedResults()->isVisible());
  EXPECT_FALSE(window.isVisible());

  // Every ticked engine's pages in box order, each once; 86 boxes run a
  // definition ("Info" twice), all but Yeandi for two pages. A request that
  // went past the proxy would be missing here.
  const std::vector<QString> expected = ExpectedRequests(window);
  ASSERT_EQ(expected.size(), 85u * 2 + 1);
  EXPECT_EQ(web.RequestedUrls(), expected);

  for (int box = 0; box < RankscoutMod::kEngineBoxCount; ++box) {
    const int row = box + 1;
    const QString caption = window.EngineBox(box)->text();
    SCOPED_TRACE(QStringLiteral("row %1 %2").arg(row).arg(caption).toStdString());
    EXPECT_EQ(Cell(row, 0), caption);
    const bool ran = CatalogueDefinition(caption) != nullptr;
    const auto hit = hitsByRow.find(row);
    EXPECT_EQ(Cell(row, 1), hit != hitsByRow.end() ? hit->second : QString());
    EXPECT_EQ(Cell(row, 2), ran ? "red shoes" : "");
    EXPECT_EQ(Cell(row, 3), ran ? "example.com" : "");
  }
  // Goaio has no definition and the spare boxes no caption.
  EXPECT_EQ(Cell(87, 0), "Goaio");
  EXPECT_EQ(Cell(87, 2), "");
  for (int row : {88, 89, 90}) EXPECT_EQ(Cell(row, 0), "");
}

}  // namespace

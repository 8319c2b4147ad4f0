/*
 * Tests how ticked engine boxes become a RunRequest and what ResultsGridWriter writes, without
 * ever loading a page. ProxyToNowhere makes each page fail at once, so a run only records the
 * addresses it asks for. RunRecorder collects those addresses, and UrlsOf sorts them by box
 * through the boxOf map filled after each Run. The fixture gives every box its standard caption
 * and Tick marks boxes by caption. Each test ticks boxes, sets the pages value, runs and reads the
 * fake display.
 */
#include "search/engine_boxes.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace RankscoutMod;

// A small catalogue of the run's own: one engine per paging shape.
const std::vector<EngineDefinition>& TestCatalogue() {
  // Static so it outlives every request built from it, since each EngineAsk keeps a pointer to its
  // definition. Dogpile's address carries Counter, Step and Number. Alta Vista's rule adds one
  // instead of a step. Humanux's second part list gives the first page's "n=.1", and its first
  // list gives the later pages.
  static const std::vector<EngineDefinition> catalogue = {
      {"Google", 10, LastPage::StepTimesPagesPlusStep, "www.google.test",
       {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}},
      {"Dogpile", 20, LastPage::StepTimesPagesPlusStep, "www.dogpile.test",
       {Text("/web/"), SearchWordsAs(Words::Pct2B), Text("/"), PageValue(Page::Counter), Text("/"),
        PageValue(Page::Step), Text("/"), PageValue(Page::Number)}},
      {"Alta Vista", 10, LastPage::StepTimesPagesPlusOne, "av.test",
       {Text("/q="), SearchWordsAs(Words::Plus), Text("&stq="), PageValue(Page::Offset)}},
      {"Info", 20, LastPage::StepTimesPagesPlusStep, "info.test",
       {Text("/"), SearchWordsAs(Words::Pct20), Text("/"), PageValue(Page::Index)}},
      {"Humanux", 10, LastPage::StepTimesPagesPlusStep, "humanux.test",
       {Text("/s/?t="), SearchWordsAs(Words::Plus), Text("&n="), PageValue(Page::Number)},
       {Text("/s/?t="), SearchWordsAs(Words::Plus), Text("&n=.1")}},
      {"Yeandi", 10, LastPage::SinglePage, "yeandi.test", {Text("/r?term="), SearchWordsAs(Words::Plus)}},
  };
  return catalogue;
}

// Runs from the boxes into a grid without windows. No page loads: the way to
// every host is down, so each page ends at once and the run only asks.
class BoxRun : public ::testing::Test {
 protected:
  BoxRun() {
    inputs = {"red shoes", "example.com", 1, {}};
    for (int i = 0; i < kEngineBoxCount; ++i) inputs.boxes.captions[std::size_t(i)] = EngineBoxCaption(i);
  }

  // Ticks every box with that caption, so "Info" ticks both of its boxes.
  void Tick(const QString& caption) {
    for (int i = 0; i < kEngineBoxCount; ++i)
      if (inputs.boxes.captions[std::size_t(i)] == caption) inputs.boxes.ticked[std::size_t(i)] = true;
  }

  void Run() {
    // One engine at a time keeps the recorder's order equal to the request's order.
    RankingRun run(RequestOf(inputs, TestCatalogue()), {.enginesAtOnce = 1, .access = platform::PageAccess::Shared});
    ResultsGridWriter writer(run, display, inputs.boxes.captions);
    // The run reports to the recorder, which is given the writer; the grid still fills, as the
    // tests reading display show.
    recorder = testsupport::RunRecorder(&writer);
    run.Run(&recorder);
    boxOf.clear();
    // recorder.pages names engines by their index in the request, and boxOf turns that index into
    // a box number.
    for (const EngineAsk& ask : run.request().engines) boxOf.push_back(ask.box);
  }

  // The addresses the run asked of box `box`'s engine.
  std::vector<QString> UrlsOf(int box) const {
    std::vector<QString> urls;
    for (const auto& page : recorder.pages)
      if (boxOf[page.engine] == box) urls.push_back(page.url);
    return urls;
  }

  SearchInputs inputs;
  testsupport::ProxyToNowhere noWay;
  testsupport::FakeResultsDisplay display;
  testsupport::RunRecorder recorder;
  std::vector<int> boxOf;  // per engine of the last run's request
};

// Goaio, spare box 88 and blank box 5 have no definition and drop out. The rest come in box order,
// not tick order.
TEST_F(BoxRun, TheRequestHoldsTheTickedBoxesDefinitionsInBoxOrder) {
  Tick("Yeandi");
  Tick("Google");
  Tick("Info");    // boxes 26 and 43 carry it
  Tick("Goaio");   // no definition
  inputs.boxes.ticked[88] = true;  // a spare box
  inputs.boxes.captions[5] = " ";  // a single blank is no caption
  inputs.boxes.ticked[5] = true;
  const RunRequest request = RequestOf(inputs, TestCatalogue());
  EXPECT_EQ(request.webSite, "example.com");
  EXPECT_EQ(request.pagesToSearch, 1);
  std::vector<std::pair<int, QString>> engines;
  for (const EngineAsk& ask : request.engines) {
    engines.emplace_back(ask.box, ask.caption);
    EXPECT_EQ(ask.words, "red shoes");
    EXPECT_EQ(ask.caption.toStdString(), std::string(ask.definition->caption));
  }
  EXPECT_EQ(engines, (std::vector<std::pair<int, QString>>{{21, "Google"}, {26, "Info"}, {43, "Info"}, {73, "Yeandi"}}));
}

// A pages value of 1 gives Google two pages, both refused. Every caption is written in column 0,
// but only Google's row 22 gets the other columns. Row 4 is an unticked box and row 89 is the
// spare box.
TEST_F(BoxRun, WritesEveryCaptionAndFillsOnlyTickedEnginesWithADefinition) {
  Tick("Google");
  Tick("Goaio");
  inputs.boxes.ticked[88] = true;
  Run();
  for (int i = 0; i < kEngineBoxCount; ++i)
    EXPECT_EQ(display.Cell(i + 1, 0), inputs.boxes.captions[std::size_t(i)]) << "row " << i + 1;
  EXPECT_EQ(display.Cell(22, 2), "red shoes");
  EXPECT_EQ(display.Cell(22, 3), "example.com");
  EXPECT_EQ(display.Cell(22, kCheckedColumn), QString::fromUtf8("0 of 2 pages — connection refused"));
  for (int row : {1, 4, 87, 89})
    for (int col = 1; col < kResultsColumns; ++col) EXPECT_TRUE(display.Cell(row, col).isEmpty()) << row;
  EXPECT_TRUE(display.firstColumnLeftAligned());
  EXPECT_EQ(display.rowsWritten(), std::vector<int>{22});
  EXPECT_EQ(recorder.pages.size(), 2u);
  ASSERT_EQ(display.ends().size(), 1u);
  EXPECT_TRUE(display.ends()[0].startsWith("Finished in"));
}

TEST_F(BoxRun, CaptionsFillInAsTheRunPassesTheirBoxes) {
  Tick("Info");
  Run();
  // Each caption is written before the first page of a later engine is asked for.
  const auto& writes = display.writes();
  // captionAt and infoRow return iterators into writes, so EXPECT_LT compares positions in write
  // order.
  const auto captionAt = [&](int row) {
    return std::find_if(writes.begin(), writes.end(), [&](const auto& w) { return w.row == row && w.col == 0; });
  };
  const auto infoRow = [&](int row) {
    return std::find_if(writes.begin(), writes.end(), [&](const auto& w) { return w.row == row && w.col == 1; });
  };
  EXPECT_LT(captionAt(27), infoRow(27));
  EXPECT_LT(infoRow(27), captionAt(44));
  EXPECT_LT(captionAt(44), infoRow(44));
  EXPECT_LT(infoRow(44), captionAt(45));
}

// A pages value of 2 gives three pages each. Google's Offset moves by 10, and Dogpile's Counter
// moves by its step of 20 from 1.
TEST_F(BoxRun, JoinsAddressesFromTheEncodedWordsAndPageValues) {
  Tick("Google");
  Tick("Dogpile");
  Tick("Humanux");
  inputs.pagesToSearch = 2;
  Run();
  EXPECT_EQ(UrlsOf(21), (std::vector<QString>{"http://www.google.test/search?q=red+shoes&start=0",
                                               "http://www.google.test/search?q=red+shoes&start=10",
                                               "http://www.google.test/search?q=red+shoes&start=20"}));
  EXPECT_EQ(UrlsOf(13), (std::vector<QString>{"http://www.dogpile.test/web/red%2Bshoes/1/20/1",
                                               "http://www.dogpile.test/web/red%2Bshoes/21/20/2",
                                               "http://www.dogpile.test/web/red%2Bshoes/41/20/3"}));
  EXPECT_EQ(UrlsOf(24), (std::vector<QString>{"http://humanux.test/s/?t=red+shoes&n=.1",
                                               "http://humanux.test/s/?t=red+shoes&n=2",
                                               "http://humanux.test/s/?t=red+shoes&n=3"}));
}

struct LoopCase {
  double pages;
  std::vector<QString> step10;  // Google's start values
  std::vector<QString> step20;  // Dogpile's counters
};

class PageLoop : public BoxRun, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(PageLoop, MakesThePassesThePagesValueGives) {
  Tick("Google");
  Tick("Dogpile");
  inputs.pagesToSearch = GetParam().pages;
  Run();
  std::vector<QString> google, dogpile;
  // Google's start value is the text after the last '='. In Dogpile's ".../1/20/1" the third field
  // from the end is the Counter.
  for (const QString& url : UrlsOf(21)) google.push_back(url.section('=', -1));
  for (const QString& url : UrlsOf(13)) dogpile.push_back(url.section('/', -3, -3));
  EXPECT_EQ(google, GetParam().step10);
  EXPECT_EQ(dogpile, GetParam().step20);
  // The row is written even when no page was asked for.
  EXPECT_EQ(display.Cell(22, 2), "red shoes");
  EXPECT_EQ(display.Cell(14, 3), "example.com");
}

// A value of 0 gives one page, 1 gives two and -1 none. A value of 2.5 gives four pages, since the
// expected offsets stay below 10 × 2.5 + 10 = 35 and so reach 30. A value of 10 gives eleven
// pages. Dogpile's counters follow the same counts.
INSTANTIATE_TEST_SUITE_P(
    PagesValues, PageLoop,
    ::testing::Values(LoopCase{0, {"0"}, {"1"}}, LoopCase{1, {"0", "10"}, {"1", "21"}},
                      LoopCase{2.5, {"0", "10", "20", "30"}, {"1", "21", "41", "61"}}, LoopCase{-1, {}, {}},
                      LoopCase{10,
                               {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
                               {"1", "21", "41", "61", "81", "101", "121", "141", "161", "181", "201"}}));

// With the add-one rule, 2.5 gives offsets 0, 10 and 20, all below 10 × 2.5 + 1 = 26. A value of 2
// gives the same three, below 21, where the add-step rule gives four pages for 2.5.
TEST_F(BoxRun, TheLastPageValueThatAddsOneStopsEarlierOnAFraction) {
  Tick("Alta Vista");
  inputs.pagesToSearch = 2.5;
  Run();
  ASSERT_EQ(UrlsOf(3).size(), 3u);
  EXPECT_TRUE(UrlsOf(3).back().endsWith("&stq=20"));
  recorder.pages.clear();
  inputs.pagesToSearch = 2;
  Run();
  EXPECT_EQ(UrlsOf(3).size(), 3u);
}

// Info's two boxes each get their own request entry, one page each at a pages value of 0, and
// their own rows 27 and 44.
TEST_F(BoxRun, BothInfoBoxesRunTheDefinitionAndWriteTheirOwnRows) {
  Tick("Info");
  inputs.pagesToSearch = 0;
  Run();
  EXPECT_EQ(UrlsOf(26).size(), 1u);
  EXPECT_EQ(UrlsOf(43).size(), 1u);
  EXPECT_EQ(display.Cell(27, 2), "red shoes");
  EXPECT_EQ(display.Cell(44, 3), "example.com");
  EXPECT_EQ(display.rowsWritten(), (std::vector<int>{27, 44}));
}

// A SinglePage engine ignores the pages value and gets one address with no page part.
TEST_F(BoxRun, ASinglePageEngineFetchesOnePageWhateverThePagesValue) {
  Tick("Yeandi");
  inputs.pagesToSearch = 5;
  Run();
  EXPECT_EQ(UrlsOf(73), std::vector<QString>{"http://yeandi.test/r?term=red+shoes"});
  EXPECT_EQ(display.Cell(74, 2), "red shoes");
  EXPECT_EQ(display.Cell(74, kCheckedColumn), QString::fromUtf8("0 of 1 page — connection refused"));
}

TEST_F(BoxRun, ProgressNamesTheEngineAndPageAndCountsThePagesDone) {
  Tick("Google");
  Tick("Yeandi");
  Run();
  std::vector<QString> texts;
  std::vector<std::pair<long long, long long>> counts;
  for (const auto& p : display.progress()) {
    texts.push_back(p.text);
    counts.emplace_back(p.pagesDone, p.pagesTotal);
  }
  EXPECT_EQ(texts, (std::vector<QString>{QString::fromUtf8("Checking Google: page 1 of 2 — engine 1 of 2"),
                                         QString::fromUtf8("Checking Google: page 2 of 2 — engine 1 of 2"),
                                         QString::fromUtf8("Checking Yeandi: page 1 of 1 — engine 2 of 2")}));
  // A pagesTotal of 3 is Google's two pages plus Yeandi's one. pagesDone counts the pages finished
  // before each page starts.
  EXPECT_EQ(counts, (std::vector<std::pair<long long, long long>>{{0, 3}, {1, 3}, {2, 3}}));
}

}  // namespace

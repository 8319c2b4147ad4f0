/*
 * Drives RunRankingSearch over a six-engine test catalogue in a windowless view of 90 engine
 * boxes, one row per box, and checks both the pages it fetches and the cells it writes. The
 * fixture ticks boxes by caption, sets the shared PagesToSearch value and hands the run a fetch
 * callback that copies EngineIndex, PageUrl and PageCounter from the shared state at each page. A
 * test's own callback then acts as the page's outcome through that same state: appending to
 * RankingPages records a hit, and setting EngineIndex to kCancelledEngineIndex ends the run.
 */
#include "search/search_run.h"
#include "search/search_state.h"
#include "tests/support/windowless_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace RankscoutMod;

// A small catalogue of the run's own: one engine per paging shape.
const std::vector<EngineDefinition>& TestCatalogue() {
  // Each entry gives the caption matched against the view's boxes, the step between page counters,
  // the last-page rule, the host and the address pieces; Humanux's second piece list serves its
  // first page, which the address test expects as "&n=.1".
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
      {"Yeandi", 10, LastPage::SinglePage, "yeandi.test",
       {Text("/r?term="), SearchWordsAs(Words::Plus)}},
  };
  // One static vector, so begin() and end() taken from separate calls belong to the same
  // container, as the search in the address test needs.
  return catalogue;
}

// The shared state as it stood when the run asked for a page.
struct Fetch {
  int engineIndex;
  QString url;
  double counter;
};

class SearchRun : public testsupport::WindowlessRun {
 protected:
  void SetUp() override {
    WindowlessRun::SetUp();
    // With a pages value of 1, an engine stepping by 10 fetches counters 1 and 11: two pages per
    // engine unless a test sets another value.
    PagesToSearch = 1;
  }

  // Ticks every box with that caption, not just the first: "Info" sits at indices 26 and 43, so
  // one call ticks both.
  void Tick(const QString& caption) {
    for (int i = 0; i < 90; ++i)
      if (view.captions[i] == caption) view.ticked[i] = true;
  }

  // Runs with a fetch that records the page and lets `onFetch` act as the page's outcome.
  void Run(std::function<void(const Fetch&)> onFetch = {}) {
    // Called once per page; it reads the globals at that moment, so each record holds that page's
    // engine, address and counter.
    RunRankingSearch(TestCatalogue(), [&] {
      fetches.push_back({EngineIndex, PageUrl, PageCounter});
      // Called after the push so fetches.back() is this page, and the callback may change shared
      // state before the run reads it again.
      if (onFetch) onFetch(fetches.back());
    });
  }

  // Box indices are zero-based while view rows are one-based: index 21 (Google) writes row 22.
  std::vector<QString> UrlsOf(int engineIndex) const {
    std::vector<QString> urls;
    for (const Fetch& f : fetches)
      if (f.engineIndex == engineIndex) urls.push_back(f.url);
    return urls;
  }

  std::vector<Fetch> fetches;
};

// Goaio at index 86 has no catalogue entry and box 88 is spare, so rows 87 and 89 stay empty past
// their caption like unticked rows 1 and 4; the two fetches are Google's counters 1 and 11.
TEST_F(SearchRun, WritesEveryCaptionAndFillsOnlyTickedEnginesWithADefinition) {
  Tick("Google");
  Tick("Goaio");
  view.ticked[88] = true;  // a spare box
  Run();
  for (int i = 0; i < 90; ++i) EXPECT_EQ(view.Cell(i + 1, 0), view.captions[i]) << "row " << i + 1;
  // Column 1 takes the hit pages, 2 the search words, 3 the site text.
  EXPECT_EQ(view.Cell(22, 2), "red shoes");
  EXPECT_EQ(view.Cell(22, 3), "example.com");
  for (int row : {1, 4, 87, 89}) {
    for (int col = 1; col < 4; ++col) EXPECT_TRUE(view.Cell(row, col).isEmpty()) << row;
  }
  EXPECT_TRUE(view.firstColumnLeftAligned());
  EXPECT_TRUE(UrlsOf(86).empty());  // Goaio has no definition
  EXPECT_EQ(fetches.size(), 2u);
}

// Pages 2 gives three pages each: Google's offsets 0, 10, 20; Dogpile's counters 1, 21, 41 with
// step 20 and page numbers 1 to 3; Humanux's second piece list for its first page.
TEST_F(SearchRun, JoinsAddressesFromTheEncodedWordsAndPageValues) {
  Tick("Google");
  Tick("Dogpile");
  Tick("Humanux");
  PagesToSearch = 2;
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

// PageAddress must rebuild each fetched address from the engine, the encoded words, the counter
// and the step alone, so the shared words and page values are overwritten first.
TEST_F(SearchRun, ThePageAddressOfGivenWordsIsTheRunsAddressWithoutItsState) {
  for (const char* caption : {"Google", "Dogpile", "Alta Vista", "Info", "Humanux", "Yeandi"}) Tick(caption);
  PagesToSearch = 2;
  Run();
  // Google, Dogpile, Alta Vista and Humanux fetch three pages each, Info three for each of its two
  // boxes, Yeandi one: 12 + 6 + 1 = 19.
  ASSERT_EQ(fetches.size(), 6u * 3 + 1);  // "Info" for both its boxes
  // Another run's words in the shared state change nothing.
  SearchWords = QueryPlus = QueryDash = QueryPct2B = QueryPct252B = QueryPct20 = "stale";
  PageStep = 0;
  PageCounter = 99;
  const EncodedWords words = EncodeWords("red shoes");
  for (const Fetch& f : fetches) {
    const QString caption = view.captions[std::size_t(f.engineIndex)];
    // The fetch holds a box index, not a catalogue index, so the definition is found by caption.
    const auto engine = std::find_if(TestCatalogue().begin(), TestCatalogue().end(),
                                     [&](const EngineDefinition& e) { return caption == e.caption.data(); });
    ASSERT_NE(engine, TestCatalogue().end());
    EXPECT_EQ(PageAddress(*engine, words, f.counter, engine->step), f.url) << caption.toStdString();
  }
}

struct LoopCase {
  double pages;
  std::vector<double> step10;  // PageCounter values for a step of 10
  std::vector<double> step20;
};

class PageLoop : public SearchRun, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(PageLoop, MakesThePassesThePagesValueGives) {
  Tick("Google");
  Tick("Dogpile");
  PagesToSearch = GetParam().pages;
  Run();
  std::vector<double> google, dogpile;
  // Only Google (index 21) and Dogpile are ticked, so every other fetch is Dogpile's.
  for (const Fetch& f : fetches) (f.engineIndex == 21 ? google : dogpile).push_back(f.counter);
  EXPECT_EQ(google, GetParam().step10);
  EXPECT_EQ(dogpile, GetParam().step20);
  // The row is written even when no page was asked for.
  EXPECT_EQ(view.Cell(22, 2), "red shoes");
  EXPECT_EQ(view.Cell(14, 3), "example.com");
}

// The counters fit a last value of step × pages + step: pages 2.5 gives 35 at step 10 (1 to 31)
// and 70 at step 20 (1 to 61); pages 0 still gives counter 1, while pages -1 gives 0, below the
// first counter.
INSTANTIATE_TEST_SUITE_P(
    PagesValues, PageLoop,
    ::testing::Values(LoopCase{0, {1}, {1}}, LoopCase{1, {1, 11}, {1, 21}},
                      LoopCase{2.5, {1, 11, 21, 31}, {1, 21, 41, 61}}, LoopCase{-1, {}, {}},
                      LoopCase{10,
                               {1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101},
                               {1, 21, 41, 61, 81, 101, 121, 141, 161, 181, 201}}));

// Alta Vista's rule ends at step × pages + 1: pages 2.5 gives 26, so counters 1, 11, 21 where
// Google would go on to 31; pages 2 gives 21 and the same three pages.
TEST_F(SearchRun, TheLastPageValueThatAddsOneStopsEarlierOnAFraction) {
  Tick("Alta Vista");
  PagesToSearch = 2.5;
  Run();
  ASSERT_EQ(fetches.size(), 3u);
  EXPECT_EQ(fetches.back().counter, 21);
  fetches.clear();
  PagesToSearch = 2;
  Run();
  EXPECT_EQ(fetches.size(), 3u);
}

TEST_F(SearchRun, HitPagesAreJoinedByCommaInLoopOrder) {
  Tick("Google");
  Tick("Dogpile");
  PagesToSearch = 3;
  Run([&](const Fetch& f) {
    // Pretend the site is on Google's pages 1 and 3 and on none of Dogpile's.
    if (f.engineIndex == 21 && (f.counter == 1 || f.counter == 21)) {
      // The run has set PageCounter and PageStep for this page: counter 21 at step 10 gives 1 + 20
      // / 10 = 3.
      const double page = 1 + (PageCounter - 1) / PageStep;
      RankingPages += (RankingPages.isEmpty() ? "" : ",") + QString::number(page);
    }
  });
  EXPECT_EQ(view.Cell(22, 1), "1,3");
  EXPECT_EQ(view.Cell(14, 1), "");
  EXPECT_EQ(view.Cell(14, 2), "red shoes");
}

// Each Info box runs the one definition with its own fetch, and only the hit set during box 43's
// run reaches row 44.
TEST_F(SearchRun, BothInfoBoxesRunTheDefinitionAndWriteTheirOwnRows) {
  Tick("Info");
  PagesToSearch = 0;
  Run([&](const Fetch& f) {
    if (f.engineIndex == 43) RankingPages = "1";
  });
  EXPECT_EQ(UrlsOf(26).size(), 1u);
  EXPECT_EQ(UrlsOf(43).size(), 1u);
  EXPECT_EQ(view.Cell(27, 1), "");
  EXPECT_EQ(view.Cell(27, 2), "red shoes");
  EXPECT_EQ(view.Cell(44, 1), "1");
  EXPECT_EQ(view.Cell(44, 3), "example.com");
}

// The single-page rule fetches counter 1 only, even at pages 5.
TEST_F(SearchRun, ASinglePageEngineFetchesOnePageWhateverThePagesValue) {
  Tick("Yeandi");
  PagesToSearch = 5;
  Run();
  ASSERT_EQ(UrlsOf(73), std::vector<QString>{"http://yeandi.test/r?term=red+shoes"});
  EXPECT_EQ(fetches[0].counter, 1);
  EXPECT_EQ(view.Cell(74, 2), "red shoes");
}

// The address was built from the words as they stood at the start, while the row's words column
// reads the text box after the fetch changed it.
TEST_F(SearchRun, RowsShowTheTextBoxesAsTheyAreWhenTheEngineFinishes) {
  Tick("Google");
  Run([&](const Fetch&) { view.searchWords = "changed meanwhile"; });
  EXPECT_EQ(view.Cell(22, 2), "changed meanwhile");
  EXPECT_EQ(fetches[0].url, "http://www.google.test/search?q=red+shoes&start=0");
}

// Cancelling on Google's counter 11 keeps Dogpile's four pages (1, 21, 41, 61) and its row, leaves
// Google's row with only its caption, and stops both Info boxes and row 23's caption.
TEST_F(SearchRun, ACancellationStopsPagesCellsAndEngines) {
  Tick("Dogpile");
  Tick("Google");
  Tick("Info");
  PagesToSearch = 3;
  Run([&](const Fetch& f) {
    // The wait saw the results window closed on Google's second page.
    if (f.engineIndex == 21 && f.counter == 11) EngineIndex = kCancelledEngineIndex;
  });
  ASSERT_EQ(fetches.size(), 4u + 2u);  // Dogpile's four pages, Google's first two
  EXPECT_EQ(view.Cell(14, 2), "red shoes");  // Dogpile finished before
  EXPECT_EQ(view.Cell(22, 1), "");
  EXPECT_EQ(view.Cell(22, 2), "");
  EXPECT_EQ(view.Cell(23, 0), "");  // no further caption either
  EXPECT_EQ(view.writes().back().row, 22);
  EXPECT_EQ(view.writes().back().col, 0);
  EXPECT_TRUE(UrlsOf(26).empty());
}

}  // namespace

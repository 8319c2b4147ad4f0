/*
 * Runs a ranking search through state shared with the page fetcher. RunRankingSearch walks the
 * engine boxes, writes each caption and runs every catalogue definition of a ticked box through
 * RunEngine. RunEngine sets PageCounter and PageUrl before each fetchPage call, then writes the
 * row from RankingPages and PageOutcomes, which it clears before each definition. Cancelling is
 * seen as EngineIndex equal to kCancelledEngineIndex and ends the search with no further writes.
 * StopRequested ends it after the current page, with a stopped finish line.
 */
#include "search/search_run.h"

#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"
#include "search/page_outcome.h"
#include "search/page_retrieval.h"
#include "search/run_report.h"
#include "search/search_state.h"
#include "search/search_view.h"
#include "search/search_words.h"

#include <QElapsedTimer>

#include <cmath>

namespace RankscoutMod {
namespace {

long long PageFormValue(Page page, long long counter, long long step) {
  const long long offset = counter - 1;
  switch (page) {
    case Page::Counter: return counter;
    case Page::Offset: return offset;
    case Page::Index: return offset / step;
    case Page::Number: return 1 + offset / step;
    case Page::Step: return step;
    case Page::HalfOffset: return offset / 2;
    case Page::NumberTimesStep: return (1 + offset / step) * step;
    case Page::OffsetPlusStep: return offset + step;
    case Page::OddNumber: return 1 + 2 * offset / step;
    case Page::TwiceStep: return 2 * step;
  }
  return counter;
}

// Cancellation is read from EngineIndex itself, so the box loop ends as soon as it changes.
bool Cancelled() { return EngineIndex == kCancelledEngineIndex; }

// What the run knows of itself for its progress and its finish line.
struct RunCourse {
  int engines = 0;          // definitions the ticked boxes will run
  long long pagesTotal = 0;  // pages they will ask for
  int engine = 0;           // the one in progress, from 1
  long long pagesDone = 0;
  RunTally tally;
  QElapsedTimer clock;
};

// Counts definitions and pages up front so progress can show "engine n of m" and pages done of the
// total.
RunCourse PlanRun(const SearchView& view, std::span<const EngineDefinition> catalogue) {
  RunCourse course;
  for (int index = 0; index < kEngineBoxCount; ++index) {
    const QString caption = view.EngineCaption(index);
    if (!view.EngineTicked(index) || !IsEngineCaption(caption)) continue;
    for (const EngineDefinition& engine : catalogue) {
      if (!IsDefinitionOf(engine, caption)) continue;
      ++course.engines;
      // Uses PagesToSearch as it stands, not capped.
      course.pagesTotal += PagePasses(engine, PagesToSearch);
    }
  }
  return course;
}

// Runs one definition's page loop and writes its row, unless cancelled. Stop
// ends the loop before its next page; the row then says what was read.
void RunEngine(const EngineDefinition& engine, SearchView& view,
               const std::function<void()>& fetchPage, RunCourse& course) {
  // The shared page state is reset for each definition.
  PageStep = engine.step;
  RankingPages.clear();
  PageOutcomes.clear();
  ++course.engine;
  const QString caption = view.EngineCaption(EngineIndex);
  const long long asked = PagePasses(engine, PagesToSearch);
  const auto fetch = [&](long long page) {
    view.ShowRunProgress(ProgressText(caption, page, asked, course.engine, course.engines),
                         course.pagesDone, course.pagesTotal);
    PageUrl = JoinPageUrl(engine, PageCounter, PageStep);
    fetchPage();
    ++course.pagesDone;
  };
  if (engine.lastPage == LastPage::SinglePage) {
    PageCounter = 1;
    fetch(1);
  } else {
    const double lastPage = LastPageValue(engine, PagesToSearch);
    long long page = 1;
    // The stop flag is checked before each page, so a stop lets the current page finish.
    for (PageCounter = 1; PageCounter <= lastPage && !StopRequested; PageCounter += PageStep) {
      fetch(page++);
      // A cancel during a page leaves the row unwritten.
      if (Cancelled()) return;
    }
  }
  if (Cancelled()) return;
  // Box r writes row r + 1.
  const int row = EngineIndex + 1;
  view.SetResultsCell(row, 1, RankingPages);
  view.SetResultsCell(row, 2, view.SearchWordsText());
  view.SetResultsCell(row, 3, view.WebSiteText());
  view.SetResultsCell(row, kCheckedColumn, CheckedText(PageOutcomes, asked));
  view.SetResultsCellWarning(row, kCheckedColumn, NotReadPagesText(PageOutcomes, asked));
  view.ResultsRowWritten(row);
  course.tally.Add(!RankingPages.isEmpty(), AllPagesRead(PageOutcomes, asked));
}

}  // namespace

long long PagePasses(const EngineDefinition& engine, double pagesToSearch) {
  if (engine.lastPage == LastPage::SinglePage) return 1;
  const double lastPage = LastPageValue(engine, pagesToSearch);
  if (engine.step <= 0 || !(lastPage >= 1)) return 0;
  return static_cast<long long>(std::floor((lastPage - 1) / engine.step)) + 1;
}

double LastPageValue(const EngineDefinition& engine, double pagesToSearch) {
  switch (engine.lastPage) {
    case LastPage::StepTimesPagesPlusStep: return engine.step * pagesToSearch + engine.step;
    case LastPage::StepTimesPagesPlusOne: return engine.step * pagesToSearch + 1;
    case LastPage::SinglePage: return 1;
  }
  return 0;
}

QString JoinPageUrl(const EngineDefinition& engine, double pageCounter, std::int16_t pageStep) {
  // Packs the query's encoded forms into EncodedWords in this order, so piece.words indexes them.
  return PageAddress(engine, {QueryPlus, QueryDash, QueryPct2B, QueryPct252B, QueryPct20}, pageCounter,
                     pageStep);
}

QString PageAddress(const EngineDefinition& engine, const EncodedWords& words, double pageCounter,
                    std::int16_t pageStep) {
  const long long counter = std::llround(pageCounter);
  const std::vector<AddressPiece>& pieces =
      counter == 1 && !engine.firstPageAddress.empty() ? engine.firstPageAddress : engine.address;
  QString url = QStringLiteral("http://") + QString::fromUtf8(engine.host.data(), engine.host.size());
  for (const AddressPiece& piece : pieces) {
    switch (piece.kind) {
      case AddressPiece::Kind::Text:
        url += QString::fromUtf8(piece.text.data(), static_cast<qsizetype>(piece.text.size()));
        break;
      case AddressPiece::Kind::Words: url += words[piece.words]; break;
      case AddressPiece::Kind::Page:
        // The forms use the pageStep argument, not engine.step.
        url += QString::number(PageFormValue(piece.page, counter, pageStep));
        break;
    }
  }
  return url;
}

void RunRankingSearch() { RunRankingSearch(EngineCatalogue(), FetchAndScanPage); }

void RunRankingSearch(std::span<const EngineDefinition> catalogue,
                      const std::function<void()>& fetchPage) {
  SearchView* view = View();
  if (!view) return;
  // A stop left over from an earlier search is cleared.
  StopRequested = false;
  RunCourse course = PlanRun(*view, catalogue);
  course.clock.start();
  EncodeSearchWords();
  view->SetResultsColumnLeftAligned(0);
  for (EngineIndex = 0; EngineIndex < kEngineBoxCount; ++EngineIndex) {
    const QString caption = view->EngineCaption(EngineIndex);
    // Every box's caption is written, ticked or not.
    view->SetResultsCell(EngineIndex + 1, 0, caption);
    if (!view->EngineTicked(EngineIndex) || !IsEngineCaption(caption)) continue;
    for (const EngineDefinition& engine : catalogue) {
      // Caption and tick are read again for every definition.
      if (!IsDefinitionOf(engine, view->EngineCaption(EngineIndex)) || !view->EngineTicked(EngineIndex))
        continue;
      RunEngine(engine, *view, fetchPage, course);
      if (Cancelled()) return;
      // A stop is acted on once a definition's row is written; the finish line says it stopped.
      if (StopRequested) {
        view->ShowRunEnd(FinishLine(true, course.clock.elapsed(), course.tally));
        return;
      }
    }
  }
  view->ShowRunEnd(FinishLine(false, course.clock.elapsed(), course.tally));
}

void StopRankingSearch() { StopRequested = true; }

}  // namespace RankscoutMod

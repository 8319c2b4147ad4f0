/*
 * Saves every RankscoutMod search global, the page document and the current search view when a
 * guard is made, and writes them all back when it goes, the view last through SetSearchView.
 */
#include "tests/support/search_state_guard.h"

#include "search/search_view.h"

namespace testsupport {

// Each member's default initializer copies the live global, so make_unique<Saved>() in the
// constructor takes the snapshot; a new global must be added both here and in the destructor, or
// it carries over between tests.
struct SearchStateGuard::Saved {
  QString searchWords = RankscoutMod::SearchWords;
  QString webSite = RankscoutMod::WebSite;
  double pagesToSearch = RankscoutMod::PagesToSearch;
  std::int16_t engineSelected = RankscoutMod::EngineSelected;
  std::int16_t engineIndex = RankscoutMod::EngineIndex;
  std::int16_t pageStep = RankscoutMod::PageStep;
  double pageCounter = RankscoutMod::PageCounter;
  QString pageUrl = RankscoutMod::PageUrl;
  QString rankingPages = RankscoutMod::RankingPages;
  std::vector<RankscoutMod::PageOutcome> pageOutcomes = RankscoutMod::PageOutcomes;
  bool stopRequested = RankscoutMod::StopRequested;
  QString queryPlus = RankscoutMod::QueryPlus;
  QString queryDash = RankscoutMod::QueryDash;
  QString queryPct2B = RankscoutMod::QueryPct2B;
  QString queryPct252B = RankscoutMod::QueryPct252B;
  QString queryPct20 = RankscoutMod::QueryPct20;
  QString tempFileName = RankscoutMod::TempFileName;
  // The shared pointer is copied, so the saved document stays alive if the test replaces it, but
  // changes made to its content are not undone.
  std::shared_ptr<platform::HtmlDocument> pageDocument = RankscoutMod::PageDocument;
  RankscoutMod::SearchView* view = RankscoutMod::View();
};

SearchStateGuard::SearchStateGuard() : saved_(std::make_unique<Saved>()) {}

SearchStateGuard::~SearchStateGuard() {
  RankscoutMod::SearchWords = saved_->searchWords;
  RankscoutMod::WebSite = saved_->webSite;
  RankscoutMod::PagesToSearch = saved_->pagesToSearch;
  RankscoutMod::EngineSelected = saved_->engineSelected;
  RankscoutMod::EngineIndex = saved_->engineIndex;
  RankscoutMod::PageStep = saved_->pageStep;
  RankscoutMod::PageCounter = saved_->pageCounter;
  RankscoutMod::PageUrl = saved_->pageUrl;
  RankscoutMod::RankingPages = saved_->rankingPages;
  RankscoutMod::PageOutcomes = saved_->pageOutcomes;
  RankscoutMod::StopRequested = saved_->stopRequested;
  RankscoutMod::QueryPlus = saved_->queryPlus;
  RankscoutMod::QueryDash = saved_->queryDash;
  RankscoutMod::QueryPct2B = saved_->queryPct2B;
  RankscoutMod::QueryPct252B = saved_->queryPct252B;
  RankscoutMod::QueryPct20 = saved_->queryPct20;
  RankscoutMod::TempFileName = saved_->tempFileName;
  RankscoutMod::PageDocument = saved_->pageDocument;
  // The view is put back through the setter, because it is read through View() rather than a plain
  // global.
  RankscoutMod::SetSearchView(saved_->view);
}

}  // namespace testsupport

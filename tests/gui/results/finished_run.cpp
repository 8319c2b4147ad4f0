#include "tests/gui/results/finished_run.h"

#include "search/page_retrieval.h"
#include "search/results_grid.h"
#include "search/search_run.h"
#include "search/search_state.h"
#include "tests/support/main_window_controls.h"

#include <QCheckBox>
#include <QLineEdit>

namespace testsupport {

using namespace RankscoutMod;

FinishedRun::FinishedRun(const QString& searchWords, const QString& webSite, double pagesToSearch)
    : adapter(main) {
  SetSearchView(&adapter);
  const auto engine = [](const char* caption, const char* host) {
    return EngineDefinition{caption, 10, LastPage::StepTimesPagesPlusStep, host,
                            {Text("/?q="), SearchWordsAs(Words::Plus)}};
  };
  const std::vector<EngineDefinition> catalogue = {engine("Google", "g.test"), engine("HotBot", "h.test")};
  EngineBox(main, 21)->setChecked(true);
  EngineBox(main, 23)->setChecked(true);
  SearchWordsBox(main)->setText(searchWords);
  WebSiteBox(main)->setText(webSite);
  SearchWords = SearchWordsBox(main)->text();
  WebSite = WebSiteBox(main)->text();
  PagesToSearch = pagesToSearch;
  PrepareResultsGrid();
  window = results::LoadedResults();
  window->show();
  RunRankingSearch(catalogue, [] {
    const int page = static_cast<int>(PageCounter / PageStep) + 1;
    if (PageUrl.startsWith(QLatin1String("http://g.test")) && (page == 1 || page == 3))
      RankingPages += (RankingPages.isEmpty() ? "" : ",") + QString::number(page);
    const bool read = PageUrl.startsWith(QLatin1String("http://g.test")) || page < 4;
    PageOutcomes.push_back({CurrentPageNumber(), read ? QString() : QStringLiteral("no answer in 5 s")});
  });
}

FinishedRun::~FinishedRun() { delete results::LoadedResults(); }

}  // namespace testsupport

#include "search/results_grid.h"

#include "search/search_state.h"
#include "search/search_view.h"

#include <array>

namespace RankscoutMod {

void PrepareResultsGrid() {
  SearchView* view = View();
  if (!view) return;
  view->LoadResults();
  for (int col = 0; col < kResultsColumns; ++col) view->SetResultsColWidth(col, kResultsColumnTwips[col]);
  const std::array<const char*, kResultsColumns> headers = {"Search Engine", "Ranking Page",
                                                            "Search Words", "Web Site", "Checked"};
  for (int col = 0; col < kResultsColumns; ++col)
    view->SetResultsCell(0, col, QString::fromLatin1(headers[col]));
}

}  // namespace RankscoutMod

#include "search/results_grid.h"

#include "search/search_state.h"
#include "search/search_view.h"

#include <array>

namespace RankscoutMod {

void PrepareResultsGrid() {
  SearchView* view = View();
  if (!view) return;
  view->LoadResults();
  // "Checked" is wide enough for "3 of 11 pages — connection refused" beside its mark.
  constexpr std::array<int, kResultsColumns> kWidths = {1400, 2000, 4000, 2100, 3300};
  for (int col = 0; col < kResultsColumns; ++col) view->SetResultsColWidth(col, kWidths[col]);
  const std::array<const char*, kResultsColumns> headers = {"Search Engine", "Ranking Page",
                                                            "Search Words", "Web Site", "Checked"};
  for (int col = 0; col < kResultsColumns; ++col)
    view->SetResultsCell(0, col, QString::fromLatin1(headers[col]));
}

}  // namespace RankscoutMod

#pragma once

#include "search/search_state.h"

#include <array>

namespace RankscoutMod {

// Loads the results window if needed and writes the grid's column widths and
// header row. Rows 1 to 90 are left as they are; the window is not shown.
void PrepareResultsGrid();

// The columns' widths in twips. "Checked" is wide enough for
// "3 of 11 pages — connection refused" beside its mark.
inline constexpr std::array<int, kResultsColumns> kResultsColumnTwips = {1400, 2000, 4000, 2100, 3300};

}  // namespace RankscoutMod

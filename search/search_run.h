#pragma once

#include "search/engine_definition.h"
#include "search/search_words.h"

#include <QString>

#include <functional>
#include <span>

namespace RankscoutMod {

// Walks the engine boxes 0..89 of the view, runs the definition of every
// ticked engine over its pages and writes its row of the results grid, with
// how many of its pages were read; reports progress and the end to the view.
void RunRankingSearch();

// The same walk over `catalogue`, calling `fetchPage` for each page with
// PageUrl, PageCounter and PageStep set.
void RunRankingSearch(std::span<const EngineDefinition> catalogue,
                      const std::function<void()>& fetchPage);

// Ends the run in progress at the next pass of its page wait, keeping the
// rows written so far; the engine in progress gets its row.
void StopRankingSearch();

// How many pages the loop of `engine` asks for with `pagesToSearch`.
long long PagePasses(const EngineDefinition& engine, double pagesToSearch);

// The loop's end value for `engine` with the current PagesToSearch.
double LastPageValue(const EngineDefinition& engine, double pagesToSearch);

// PageUrl of `engine` for the given loop values and the current encoded words.
QString JoinPageUrl(const EngineDefinition& engine, double pageCounter, std::int16_t pageStep);

// The address of `engine`'s page for `words`, `pageCounter` and `pageStep`,
// from its arguments alone: what JoinPageUrl gives for the same values.
QString PageAddress(const EngineDefinition& engine, const EncodedWords& words, double pageCounter,
                    std::int16_t pageStep);

}  // namespace RankscoutMod

// The five forms of any search words the text box takes (up to 32,767 characters).

#include "search/search_state.h"
#include "search/search_words.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace RankscoutMod;
  SearchWords = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).left(32767);
  EncodeSearchWords();
  // Each blank grows by its separator's length less one; nothing else changes.
  const qsizetype blanks = SearchWords.count(QLatin1Char(' '));
  if (QueryPlus.size() != SearchWords.size() || QueryDash.size() != SearchWords.size() ||
      QueryPct2B.size() != SearchWords.size() + 2 * blanks ||
      QueryPct252B.size() != SearchWords.size() + 4 * blanks ||
      QueryPct20.size() != SearchWords.size() + 2 * blanks ||
      QString(QueryPlus).replace(QLatin1Char('+'), QLatin1Char(' ')) !=
          QString(SearchWords).replace(QLatin1Char('+'), QLatin1Char(' ')))
    __builtin_trap();
  // The forms for callers without shared state are the same.
  const EncodedWords own = EncodeWords(SearchWords);
  if (own.plus != QueryPlus || own.dash != QueryDash || own.pct2B != QueryPct2B ||
      own.pct252B != QueryPct252B || own.pct20 != QueryPct20)
    __builtin_trap();
  return 0;
}

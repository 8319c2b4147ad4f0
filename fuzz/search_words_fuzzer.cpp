// The five forms of any search words the text box takes (up to 32,767 characters).

#include "search/search_words.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace RankscoutMod;
  const QString words = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).left(32767);
  const EncodedWords forms = EncodeWords(words);
  // Each blank grows by its separator's length less one, each "#" by its escape's;
  // nothing else changes.
  const qsizetype blanks = words.count(QLatin1Char(' '));
  const qsizetype hashes = words.count(QLatin1Char('#'));
  if (forms.plus.size() != words.size() + 2 * hashes || forms.dash.size() != words.size() + 2 * hashes ||
      forms.pct2B.size() != words.size() + 2 * blanks + 2 * hashes ||
      forms.pct252B.size() != words.size() + 4 * blanks + 4 * hashes ||
      forms.pct20.size() != words.size() + 2 * blanks + 2 * hashes ||
      QString(forms.plus).replace(QLatin1Char('+'), QLatin1Char(' ')) !=
          QString(words).replace(QLatin1Char('+'), QLatin1Char(' ')).replace(QLatin1Char('#'), QStringLiteral("%23")))
    __builtin_trap();
  // No form carries a "#": everything after one would never reach the engine.
  for (const QString* form : {&forms.plus, &forms.dash, &forms.pct2B, &forms.pct252B, &forms.pct20})
    if (form->contains(QLatin1Char('#'))) __builtin_trap();
  // The address pieces reach each form by its name.
  if (forms[Words::Plus] != forms.plus || forms[Words::Dash] != forms.dash || forms[Words::Pct2B] != forms.pct2B ||
      forms[Words::Pct252B] != forms.pct252B || forms[Words::Pct20] != forms.pct20)
    __builtin_trap();
  return 0;
}

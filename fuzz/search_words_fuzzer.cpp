// The five forms of any search words the text box takes (up to 32,767 characters).

#include "search/search_words.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace RankscoutMod;
  const QString words = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).left(32767);
  const EncodedWords forms = EncodeWords(words);
  // Each blank grows by its separator's length less one; nothing else changes.
  const qsizetype blanks = words.count(QLatin1Char(' '));
  if (forms.plus.size() != words.size() || forms.dash.size() != words.size() ||
      forms.pct2B.size() != words.size() + 2 * blanks || forms.pct252B.size() != words.size() + 4 * blanks ||
      forms.pct20.size() != words.size() + 2 * blanks ||
      QString(forms.plus).replace(QLatin1Char('+'), QLatin1Char(' ')) !=
          QString(words).replace(QLatin1Char('+'), QLatin1Char(' ')))
    __builtin_trap();
  // The address pieces reach each form by its name.
  if (forms[Words::Plus] != forms.plus || forms[Words::Dash] != forms.dash || forms[Words::Pct2B] != forms.pct2B ||
      forms[Words::Pct252B] != forms.pct252B || forms[Words::Pct20] != forms.pct20)
    __builtin_trap();
  return 0;
}

// The number at the start of any text typed into the pages box.

#include "search/search_words.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)RankscoutMod::LeadingNumber(text);
  return 0;
}

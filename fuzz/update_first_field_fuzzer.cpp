// The first field of any update page text.

#include "update/update_check.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString field = update::FirstField(text);
  // The field is a piece of the text's first line.
  if (field.size() > text.size() || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char(',')))
    __builtin_trap();
  return 0;
}

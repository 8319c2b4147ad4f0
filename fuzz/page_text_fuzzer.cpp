// The page text of any body: the first byte picks the Content-Type it came with.

#include "platform/web/html_text.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<const char*, 8> kTypes = {
      "text/html",          "text/html; charset=windows-1252", "text/html; charset=utf-16le",
      "text/html; charset=utf-16be", "text/html; charset=shift_jis", "text/plain",
      "",                   "application/xhtml+xml"};
  if (size == 0) return 0;
  const char* type = kTypes[data[0] % kTypes.size()];
  const QByteArrayView body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QString text = platform::ReadableText(body, type);
  // A NUL is dropped from an HTML page's text, never passed on.
  if (QByteArrayView(type).startsWith("text/html") && text.contains(QChar(0))) __builtin_trap();
  return 0;
}

/*
 * Reads one registry value through a fixed 2048-byte buffer and turns its bytes into text
 * according to its type; a query that does not succeed gives an empty string.
 */
#include "update/registry_access.h"

#include "platform/process/ansi_text.h"

#include <array>
#include <cstdint>

namespace RegistryAccess {
namespace {

constexpr std::uint32_t kBufferSize = 2048;

QString AsText(std::uint32_t type, const std::uint8_t* data, std::uint32_t length) {
  if (type == platform::REG_DWORD) {
    // A DWORD needs four bytes; fewer gives an empty string.
    if (length < 4) return {};
    const std::uint32_t number = platform::DwordFromData(QByteArrayView(data, length));
    // Width 3 with '0' fill: 7 gives "007", while 1234 stays "1234".
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
  }
  if (type == platform::REG_BINARY) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), length).toHex().toUpper());
  }
  // Length 0 is checked first, since length - 1 would wrap round for an unsigned zero.
  if (length == 0) return {};
  return platform::FromAnsi(QByteArrayView(data, length - 1));
}

}  // namespace

QString ReadRegistryValue(platform::HKEY root, const QString& keyPath, const QString& valueName) {
  platform::HKEY key = 0;
  platform::RegOpenKeyA(root, platform::ToAnsi(keyPath).constData(), &key);
  std::array<std::uint8_t, kBufferSize> buffer{};
  std::uint32_t length = kBufferSize;
  std::uint32_t type = 0;
  const std::int32_t result = platform::RegQueryValueExA(key, platform::ToAnsi(valueName).constData(), nullptr,
                                                         &type, buffer.data(), &length);
  // The key is closed whether or not the query succeeded.
  const QString text = result == platform::ERROR_SUCCESS ? AsText(type, buffer.data(), length) : QString();
  platform::RegCloseKey(key);
  return text;
}

}  // namespace RegistryAccess

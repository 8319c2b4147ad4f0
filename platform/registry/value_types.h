#pragma once

// The types of registry values, as the stores and the registry calls name them,
// and the one reading of a REG_DWORD's data.

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>

namespace platform {

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// The types whose data is text.
constexpr bool IsStringType(std::uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The number in the first four bytes of `data`, little-endian; missing high
// bytes read as 0 (a caller that cut a trailing NUL may have cut one).
constexpr std::uint32_t DwordFromData(QByteArrayView data) {
  std::uint32_t number = 0;
  for (qsizetype i = std::min<qsizetype>(data.size(), 4) - 1; i >= 0; --i)
    number = number << 8 | static_cast<std::uint8_t>(data[i]);
  return number;
}

}  // namespace platform

#pragma once

// The registry calls the programs make, kept in their Win32 shape. The stores
// are text files in .reg syntax: HKEY_CURRENT_USER is UserRegistryFile() and
// HKEY_LOCAL_MACHINE is MachineRegistryFiles() (the earlier file wins), both
// of locations.h. A store is read when a key is opened; the calls never write.

#include "platform/registry/value_types.h"
#include "platform/registry/win32_results.h"

#include <cstdint>

namespace platform {

using HKEY = std::uint32_t;

inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

// Access masks; every mask is granted, since nothing can be written.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_READ = 0x20019;

// `subKey` null or "" gives back `key` itself.
std::int32_t RegOpenKeyA(HKEY key, const char* subKey, HKEY* result);
// `subKey` null or "" opens a new handle to `key`.
std::int32_t RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t options,
                           std::uint32_t samDesired, HKEY* result);
// Strings come back in the locale's 8-bit encoding with their NUL, and
// `*dataLength` counts it. With `data` null only the length is told; a buffer
// shorter than the value gives ERROR_MORE_DATA and the length needed.
// `valueName` null or "" is the key's default value (@ in the file).
std::int32_t RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* reserved,
                              std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength);
// Closing a predefined root succeeds and does nothing.
std::int32_t RegCloseKey(HKEY key);

}  // namespace platform

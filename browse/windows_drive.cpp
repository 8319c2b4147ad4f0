/*
 * Reads the Windows directory once and keeps its first character as the drive letter.
 */
#include "browse/windows_drive.h"

#include "platform/process/windows_directory.h"

#include <array>

namespace browse {
namespace {

QString ReadWindowsDrive() {
  std::array<char, 255> buffer{};
  const std::uint32_t length = platform::GetWindowsDirectoryA(buffer.data(), buffer.size());
  if (length == 0 || length >= buffer.size()) return {};
  return QString(QLatin1Char(buffer[0]));
}

}  // namespace

const QString& WindowsDrive() {
  // A function-local static is initialised only once, on the first call.
  static const QString drive = ReadWindowsDrive();
  return drive;
}

}  // namespace browse

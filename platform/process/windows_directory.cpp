/*
 * Answers the Windows-directory query with a fixed path, and turns Windows-style paths into local
 * ones by mapping a drive letter to the folder DriveFolder gives for it.
 */
#include "platform/process/windows_directory.h"

#include "platform/process/locations.h"


#include <cstring>

namespace platform {
namespace {

constexpr char kWindowsDirectory[] = "C:\\WINDOWS";

}  // namespace

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  constexpr auto kLength = static_cast<std::uint32_t>(sizeof kWindowsDirectory - 1);
  // With kLength 10, a null buffer or any size up to 10 returns 11, the room needed; a size of 11
  // or more copies all 11 bytes and returns 10.
  if (!buffer || size <= kLength) return kLength + 1;
  std::memcpy(buffer, kWindowsDirectory, kLength + 1);
  return kLength;
}

QString NativePath(const QString& windowsPath) {
  QString path = windowsPath;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Only an ASCII letter before a colon counts as a drive, so "C:foo" becomes DriveFolder('C') +
  // "/foo".
  if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128) {
    QString rest = path.mid(2);
    if (!rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
    return DriveFolder(path[0]) + rest;
  }
  return path;
}

}  // namespace platform

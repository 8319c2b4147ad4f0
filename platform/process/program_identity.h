#pragma once

// Who the programs are: the title every window and message box carries, the
// maker's name, and the version the build sets.

#include <QString>

namespace platform {

QString ProgramTitle();  // "Rankscout"
QString MakerName();

struct VersionNumbers {
  int major;
  int minor;
  int revision;
};

// "major.minor.revision", each a plain decimal number.
QString VersionText(int major, int minor, int revision);
// The program's own version, as the build sets it.
VersionNumbers ProgramVersionNumbers();
QString ProgramVersion();

}  // namespace platform

#include "platform/process/program_identity.h"

namespace platform {

QString ProgramTitle() { return QStringLiteral("Rankscout"); }

QString MakerName() { return QStringLiteral("Hallvane, LLC"); }

QString VersionText(int major, int minor, int revision) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

// Only this file is given the version, so a new version rebuilds little.
VersionNumbers ProgramVersionNumbers() {
  return {RANKSCOUT_VERSION_MAJOR, RANKSCOUT_VERSION_MINOR, RANKSCOUT_VERSION_REVISION};
}

QString ProgramVersion() {
  const VersionNumbers version = ProgramVersionNumbers();
  return VersionText(version.major, version.minor, version.revision);
}

}  // namespace platform

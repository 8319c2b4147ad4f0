/*
 * Supplies the program's title, maker and version text, the version built from the build's version
 * macros as major.minor.revision, such as 2.1.0.
 */
#include "platform/program_identity.h"

namespace platform {

QString ProgramTitle() { return QStringLiteral("Rankscout"); }

QString MakerName() { return QStringLiteral("Hallvane, LLC"); }

QString VersionText(int major, int minor, int revision) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersion() {
  return VersionText(RANKSCOUT_VERSION_MAJOR, RANKSCOUT_VERSION_MINOR, RANKSCOUT_VERSION_REVISION);
}

}  // namespace platform

/*
 * Builds every per-user path and shipped name from a few pieces. Under joins a writable XDG base
 * folder from QStandardPaths, the fixed rankscout folder and a file or folder name. The update
 * addresses join a host and path set by the build with a file name. The program and entry names
 * come from build macros or from ProgramTitle.
 */
#include "platform/process/locations.h"

#include "platform/process/program_identity.h"

#include <QStandardPaths>

namespace platform {
namespace {

// The one spelling of the per-user folder, under every XDG base folder.
const QString kUserFolder = QStringLiteral("/rankscout");

// Joins the pieces without creating any folder; when Qt finds no writable base, the result begins
// with the "/rankscout" suffix itself.
QString Under(QStandardPaths::StandardLocation base, const QString& rest) {
  return QStandardPaths::writableLocation(base) + kUserFolder + rest;
}

QString UpdateServerFile(const QString& name) {
  return QStringLiteral("http://" RANKSCOUT_UPDATE_HOST "/Updates/rankscout/") + name;
}

}  // namespace

// The application and organization names are both the program title itself.
QString ApplicationName() { return ProgramTitle(); }
QString DesktopEntryId() { return QStringLiteral(RANKSCOUT_APP_ID); }
QString OrganizationName() { return ProgramTitle(); }

QString SettingsFile() {
  return Under(QStandardPaths::GenericConfigLocation, QStringLiteral("/rankscout.conf"));
}

QString EarlierUserStoreFile() {
  return Under(QStandardPaths::GenericConfigLocation, QStringLiteral("/user.reg"));
}

QString UserEnginesFile() {
  return Under(QStandardPaths::GenericConfigLocation, QStringLiteral("/engines.json"));
}

QString UrlCacheFolder() { return Under(QStandardPaths::GenericCacheLocation, QStringLiteral("/web")); }

QString CookieFolder() { return Under(QStandardPaths::GenericDataLocation, QStringLiteral("/cookies")); }

QString HistoryFile() { return Under(QStandardPaths::GenericDataLocation, QStringLiteral("/history.sqlite")); }

// These file names come from build macros, so they are fixed when the program is built.
QString MainProgramFileName() { return QStringLiteral(RANKSCOUT_MAIN_PROGRAM); }
QString UpdaterFileName() { return QStringLiteral(RANKSCOUT_UPDATER_PROGRAM); }
QString PageDumpFileName() { return QStringLiteral("Temp.txt"); }

QString UpdatePageAddress() { return UpdateServerFile(QStringLiteral("updateme.htm")); }
QString UpdaterAddress() { return UpdateServerFile(UpdaterFileName()); }
QString MainProgramAddress() { return UpdateServerFile(MainProgramFileName()); }

}  // namespace platform

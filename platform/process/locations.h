#pragma once

// Every place the programs keep something and every name they ship under.
// Each per-user store lives in a folder "rankscout" under its XDG base folder;
// tests point the XDG variables elsewhere and every store follows.

#include <QString>

namespace platform {

// The names the programs give themselves to the toolkit. Both programs are one
// application to the desktop: the same name, which is their windows' class,
// and the id of its menu entry, "<id>.desktop".
QString ApplicationName();
QString DesktopEntryId();
QString OrganizationName();

// <XDG config home>/rankscout/rankscout.conf: remembered settings.
QString SettingsFile();
// <XDG config home>/rankscout/user.reg: where an earlier version kept the
// offline flag (offline_flag.h), read once and never written.
QString EarlierUserStoreFile();
// <XDG config home>/rankscout/engines.json: the engines the user defines.
QString UserEnginesFile();
// <XDG cache home>/rankscout/web: the page disk cache.
QString UrlCacheFolder();
// <XDG data home>/rankscout/cookies: the persistent cookie store.
QString CookieFolder();
// <XDG data home>/rankscout/history.sqlite: the kept runs, unless a database is set.
QString HistoryFile();

// The file names the programs ship, download, replace and start each other by,
// and the page dump the update check writes beside them.
QString MainProgramFileName();  // "Rankscout.exe"
QString UpdaterFileName();      // "Updater.exe"
QString PageDumpFileName();     // "Temp.txt"

// The update server, whose host the build sets: the page that names the
// newest version, the updater and the main program.
QString UpdatePageAddress();
QString UpdaterAddress();
QString MainProgramAddress();

}  // namespace platform

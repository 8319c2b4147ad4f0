#pragma once

#include "update/main_window_link.h"

#include "platform/web/signed_download.h"

#include <QString>

#include <chrono>

namespace RankscoutMod {

// Downloads `url` into `localPath`, always from the server, and keeps it only
// when its signature verifies against the program's update key.
platform::SignedDownload DownloadUpdater(const QString& url, const QString& localPath);

}  // namespace RankscoutMod

namespace update {

// Downloads "Updater.exe" into the program folder, verifies it, starts it
// minimised and ends the program. A failed attempt (a failed download, or an
// updater that does not verify) is repeated a bounded number of times, pausing
// with events running; then the user is told which and the program goes on.
void UpdateRankscout(const MainWindowLink& mainWindow);

inline const QString kUpdaterNotDownloaded = QStringLiteral(
    "The update could not be downloaded. Rankscout will carry on with the version you have; please try Help, "
    "Update later.");
inline const QString kUpdaterRefused = QStringLiteral(
    "The update was refused because it could not be verified as genuine. Rankscout will carry on with the "
    "version you have.");

inline constexpr int kHandOverAttempts = 3;

}  // namespace update

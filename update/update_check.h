#pragma once

#include "update/main_window_link.h"

#include <QString>

#include <chrono>

namespace update {

// "Version: " and the program's major, minor and revision numbers.
QString OwnVersionLine();

// The first field of `text` read as a comma-delimited record: leading blanks
// skipped, ending at the first comma or the end of the first line.
QString FirstField(const QString& text);

// Where a build's updates come from, fixed when it is built. For a system
// package the package manager owns the program folder and brings the updates.
enum class UpdateSource { UpdateServer, SystemPackages };

// What an update check found, and the one line that says so.
struct UpdateCheckOutcome {
  enum class Found { NewerVersion, UpToDate, CouldNotCheck, FromSystemPackages };
  Found found;
  QString text;
  bool offered = false;  // the offer window was shown, and answered
};

// The update check of start-up and of Help > Update: loads the update page,
// and when a 2xx answer's first field is a version line that names another
// version, offers it and waits while the offer is open (a build without an
// update key offers nothing). Shows no message. When updates come with the
// system's packages it neither asks the update server nor offers anything,
// and says so.
UpdateCheckOutcome RunUpdateCheck(const MainWindowLink& mainWindow, UpdateSource source);

inline const QString kServerUnreachable =
    QStringLiteral("Could not check for updates: the update server could not be reached.");
inline const QString kNoVersionNamed =
    QStringLiteral("Could not check for updates: the update server did not name a version.");
inline const QString kUpdatesFromSystemPackages = QStringLiteral("Updates come with the system's packages.");

// Fields longer than this are no version line.
inline constexpr qsizetype kLongestVersionField = 15;

}  // namespace update

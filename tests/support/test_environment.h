#pragma once

#include <QString>

namespace testsupport {

// Points XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_CONFIG_DIRS
// at new, empty folders under `base`, so every store of the programs lives there.
void PointXdgFoldersAt(const QString& base);

// The fresh temporary root of the running test; XDG_CONFIG_HOME,
// XDG_CACHE_HOME, XDG_DATA_HOME and XDG_CONFIG_DIRS point below it.
QString TestRoot();

// A folder in which no file can be created: `writable` without its write
// permission, or /proc for root, whom permissions do not stop.
QString ReadOnlyFolder(const QString& writable);

}  // namespace testsupport

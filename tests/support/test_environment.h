#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Points XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_CONFIG_DIRS
// at new, empty folders under `base`, so every store of the programs lives there.
void PointXdgFoldersAt(const QString& base);

// The fresh temporary root of the running test, its current folder when it
// starts; XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_CONFIG_DIRS
// point below it. The process's network access (its page cache and cookie
// store) and connected state are made before the first test, in a folder of
// their own that every test shares: a test that needs them empty empties them.
QString TestRoot();

// Makes the folder `name` under the test's root and the current folder, as a
// program folder is when the programs run; its path. Every test case ends in
// the root folder again, whoever changed the current folder.
QString EnterProgramFolder(const QString& name = QStringLiteral("program"));

// The whole content of a file; empty when it cannot be read.
QByteArray FileContents(const QString& path);
// Creates or empties the file and writes `content`.
void WriteFile(const QString& path, const QByteArray& content);

// A folder in which no file can be created: `writable` without its write
// permission, or /proc for root, whom permissions do not stop.
QString ReadOnlyFolder(const QString& writable);

}  // namespace testsupport

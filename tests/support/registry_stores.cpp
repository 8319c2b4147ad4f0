/*
 * Writes .reg-format store files at the paths the platform layer gives for the machine and user
 * registries, making their folder first; the machine store uses the first of its listed files.
 */
#include "tests/support/registry_stores.h"

#include "platform/process/locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

void WriteStore(const QString& path, const QByteArray& sections) {
  ASSERT_FALSE(path.isEmpty());
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("Windows Registry Editor Version 5.00\r\n\r\n" + sections);
}

}  // namespace

void WriteMachineStore(const QByteArray& sections) {
  WriteStore(platform::MachineRegistryFiles().value(0), sections);
}

void WriteUserStore(const QByteArray& sections) { WriteStore(platform::UserRegistryFile(), sections); }

// Length 3 gives "xxx" in quotes, five bytes in all.
QByteArray QuotedRun(qsizetype length) { return '"' + QByteArray(length, 'x') + '"'; }

}  // namespace testsupport

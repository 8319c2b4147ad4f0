#include "tests/support/registry_stores.h"

#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {

void WriteMachineStore(const QByteArray& sections) {
  const QString path = platform::MachineRegistryFiles().value(0);
  ASSERT_FALSE(path.isEmpty());
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("Windows Registry Editor Version 5.00\r\n\r\n" + sections);
}

}  // namespace testsupport

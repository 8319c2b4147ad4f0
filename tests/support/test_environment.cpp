#include "tests/support/test_environment.h"

#include "platform/web/connected_state.h"
#include "platform/web/network_access.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

namespace testsupport {
namespace {

std::unique_ptr<QTemporaryDir>& Root() {
  static std::unique_ptr<QTemporaryDir> root;
  return root;
}

// Gives every test case its own empty XDG folders.
class FreshXdgFolders : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Root() = std::make_unique<QTemporaryDir>();
    PointXdgFoldersAt(Root()->path());
    // A file a program names relative to its current folder (the page dump)
    // lands in the case's own folder, not in the one CTest starts every program in.
    QDir::setCurrent(Root()->path());
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    // The programs and tests make their folders current; none outlives its case.
    QDir::setCurrent(QDir::rootPath());
    Root().reset();
  }
};

}  // namespace

void PointXdgFoldersAt(const QString& base) {
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {{"XDG_CONFIG_HOME", "config"},
                 {"XDG_CACHE_HOME", "cache"},
                 {"XDG_DATA_HOME", "data"},
                 {"XDG_CONFIG_DIRS", "etc-xdg"}};
  for (const auto& f : folders) {
    const QString path = base + QLatin1Char('/') + QLatin1String(f.folder);
    QDir().mkpath(path);
    qputenv(f.variable, QFile::encodeName(path));
  }
}

QString TestRoot() { return Root() ? Root()->path() : QString(); }

QString EnterProgramFolder(const QString& name) {
  const QString folder = TestRoot() + QLatin1Char('/') + name;
  QDir().mkpath(folder);
  EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
  return folder;
}

QByteArray FileContents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(content);
}

QString ReadOnlyFolder(const QString& writable) {
  if (geteuid() == 0) return QStringLiteral("/proc");
  QFile::setPermissions(writable, QFile::ReadOwner | QFile::ExeOwner);
  return writable;
}

void InstallFreshXdgFolders() {
  // The process's network access and connected state are made once, as the
  // programs make them, in folders that last as long as the process.
  static QTemporaryDir processRoot;
  PointXdgFoldersAt(processRoot.path());
  platform::NetworkAccess();
  platform::IsOnline();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshXdgFolders);
}

}  // namespace testsupport

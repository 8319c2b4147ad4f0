/*
 * Checks that WriteFileAtomically never leaves a half-written file. A write cut short by a file
 * size limit fails with a message, keeps the earlier contents whole and leaves no temporary file
 * behind, and a missing folder also fails. A new file gets its permission bits from the umask,
 * while rewriting an existing file keeps that file's own bits and owner.
 */
#include "platform/process/atomic_file.h"
#include "tests/support/test_environment.h"

#include <QDir>

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::WriteFileAtomically;

// Files may grow to `bytes` at most while it lives: a write past that fails,
// whoever runs the test (permissions do not stop root).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ would kill the process when a write passes the limit. Ignoring it makes
    // the write fail with an error instead.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered, which needs no privilege. The hard limit stays where it was,
    // so the destructor can raise the soft limit back.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST(AtomicFile, AFailedWriteLeavesTheEarlierFileWholeAndSaysWhy) {
  const QString folder = testsupport::TestRoot() + QStringLiteral("/out");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/results.csv");
  QString error;
  ASSERT_TRUE(WriteFileAtomically(path, "first\r\n", &error)) << error.toStdString();
  {
    // The limit of 16 bytes is above the 7 already in the file but far below the 4096 about to be
    // written.
    FileSizeLimit limit(16);
    EXPECT_FALSE(WriteFileAtomically(path, QByteArray(4096, 'x'), &error));
  }
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(testsupport::FileContents(path), "first\r\n");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"results.csv"});  // no temporary left

  EXPECT_FALSE(WriteFileAtomically(folder + QStringLiteral("/no such folder/results.csv"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, ANewFileGetsTheUsualPermissionsAndAnEarlierFileKeepsItsOwn) {
  const QString path = testsupport::TestRoot() + QStringLiteral("/new.csv");
  QString error;
  // Fixing the umask at 022 makes the expected 0644 independent of the umask of whoever runs the
  // tests. The old mask is put back after the rewrite.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WriteFileAtomically(path, "a,b\r\n", &error)) << error.toStdString();
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(testsupport::FileContents(path), "a,b\r\n");

  // The rewrite must keep 0600 rather than fall back to the umask default, and must leave the file
  // owned by the same user.
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "c,d\r\n", &error)) << error.toStdString();
  umask(mask);
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(testsupport::FileContents(path), "c,d\r\n");
}

}  // namespace

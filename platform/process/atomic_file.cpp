/*
 * Replaces a file's contents in one step. A uniquely named temporary file is created beside the
 * target with mkstemp, given the target's mode and owner, filled, fsynced, closed and then renamed
 * over the target. On any failure the temporary file is removed and the strerror text is reported.
 */
#include "platform/process/atomic_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool Fail(QString* error, int number) {
  *error = QString::fromLocal8Bit(std::strerror(number));
  return false;
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& contents, QString* error) {
  // mkstemp replaces the six trailing X's, and keeping the temporary file in the target's folder
  // keeps the rename within one file system.
  QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail(error, errno);
  const auto abandon = [&](int number) {
    close(fd);
    unlink(temporary.constData());
    return Fail(error, number);
  };
  // An existing file keeps its mode and owner; a new one gets the usual
  // permissions, not mkstemp's owner-only ones.
  struct stat existing {};
  if (stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (fchmod(fd, existing.st_mode & 07777) != 0) return abandon(errno);
    // Only root may give a file away; anyone else's file was theirs already.
    if ((existing.st_uid != geteuid() || existing.st_gid != getegid()) &&
        fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
      return abandon(errno);
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022, for example, gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) return abandon(errno);
  }
  for (qsizetype written = 0; written < contents.size();) {
    const ssize_t n = write(fd, contents.constData() + written, size_t(contents.size() - written));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is treated as a full disk, so the loop cannot spin without progress.
    if (n <= 0) return abandon(n < 0 ? errno : ENOSPC);
    written += n;
  }
  if (fsync(fd) != 0) return abandon(errno);
  if (close(fd) != 0) {
    const int number = errno;
    unlink(temporary.constData());
    return Fail(error, number);
  }
  if (std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
    const int number = errno;
    unlink(temporary.constData());
    return Fail(error, number);
  }
  return true;
}

}  // namespace platform

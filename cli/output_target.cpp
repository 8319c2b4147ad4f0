/*
 * Checks an output path before a run and later writes results to it. CheckTarget sorts the path
 * into standard output ("-"), a regular file or a stream, and resolves symlinks into writePath,
 * except under /dev and /proc. It fails early, with a message, when the path or its folder cannot
 * take the write. For --append it also checks that an existing file begins with the expected
 * header. WriteWhole then replaces a regular file through platform::WriteFileAtomically, and sends
 * everything else through a TargetStream that owns the descriptor it opened.
 */
#include "cli/output_target.h"

#include "platform/process/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// Always returns false, so a caller can fill `error` and fail in one return statement.
bool Fail(QString* error, const QString& path, const QString& reason) {
  *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
  return false;
}

QString Reason(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// Device and process files stand for something else (a terminal, a pipe,
// standard output): whatever they resolve to, they are written straight.
bool IsSystemFile(const QString& absolute) {
  return absolute.startsWith(QLatin1String("/dev/")) || absolute.startsWith(QLatin1String("/proc/"));
}

// The file a symlink chain ends at, existing or not.
QString Resolved(const QString& path) {
  QString current = QFileInfo(path).absoluteFilePath();
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo info(current);
    if (!info.isSymLink()) return current;
    // canonicalFilePath is empty when the chain ends at a missing file. Only then is one link
    // followed by hand, relative to the link's own folder. For example, /a/out pointing to
    // ../b/res.csv, which does not exist, becomes /b/res.csv. That is not a symlink, so it is
    // returned.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    current = QDir::cleanPath(info.absoluteDir().absoluteFilePath(info.symLinkTarget()));
  }
  return current;
}

// The first line of `file` (its line end left out), and whether the file
// ends with a line end.
bool Edges(const QString& file, QByteArray* firstLine, bool* endsWithLineEnd, QString* reason) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    *reason = in.errorString();
    return false;
  }
  *firstLine = in.read(4096);
  const qsizetype end = firstLine->indexOf('\n');
  firstLine->truncate(end < 0 ? firstLine->size() : end);
  // Drops a CR, so a header written with CRLF still matches.
  if (firstLine->endsWith('\r')) firstLine->chop(1);
  // Starts as '\n' so an empty file counts as ending with a line end, and no seek is tried on it.
  char last = '\n';
  if (in.size() > 0 && (!in.seek(in.size() - 1) || !in.getChar(&last))) {
    *reason = in.errorString();
    return false;
  }
  *endsWithLineEnd = last == '\n';
  return true;
}

bool WriteAll(int fd, const QByteArray& text) {
  for (qsizetype written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.constData() + written, std::size_t(text.size() - written));
    // A write cut short by a signal is retried from the same offset.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write sets ENOSPC, so the caller's Reason(errno) has a cause to report.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    written += n;
  }
  return true;
}

}  // namespace

// The target is reset first, so a failed check never leaves fields from an earlier call. For "-"
// the kind stays StandardOutput and writePath stays empty.
bool CheckTarget(const QString& path, bool append, const QByteArray& header, OutputTarget* target, QString* error) {
  *target = OutputTarget();
  target->path = path;
  target->append = append;
  if (path == QLatin1String("-")) return true;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // System files keep their own path, because resolving /dev/stdout or /proc/self/fd links would
  // name a pipe or terminal by another path.
  target->writePath = IsSystemFile(absolute) ? absolute : Resolved(path);
  struct stat status {};
  if (::stat(Encoded(target->writePath).constData(), &status) != 0) {
    // Only "does not exist" leads to the new-file checks. Any other stat failure, such as
    // permission denied, fails at once.
    if (errno != ENOENT) return Fail(error, path, Reason(errno));
    // A new file: its folder must take it.
    const QString folder = QFileInfo(target->writePath).absolutePath();
    struct stat folderStatus {};
    if (::stat(Encoded(folder).constData(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
      return Fail(error, path, QStringLiteral("the folder %1 does not exist").arg(folder));
    // Creating an entry needs both write and search permission on the folder. needsHeader keeps
    // its default of true for the new file.
    if (::access(Encoded(folder).constData(), W_OK | X_OK) != 0)
      return Fail(error, path, QStringLiteral("the folder %1 cannot be written to (%2)").arg(folder, Reason(errno)));
    target->kind = OutputTarget::Kind::RegularFile;
    return true;
  }
  if (S_ISDIR(status.st_mode)) return Fail(error, path, QStringLiteral("it is a folder"));
  if (::access(Encoded(target->writePath).constData(), W_OK) != 0) return Fail(error, path, Reason(errno));
  // Devices, FIFOs and anything under /dev or /proc are written in place as a stream and are never
  // replaced.
  if (!S_ISREG(status.st_mode) || IsSystemFile(absolute)) {
    target->kind = OutputTarget::Kind::Stream;
    return true;
  }
  target->kind = OutputTarget::Kind::RegularFile;
  if (!append) {
    // The temporary file goes beside it.
    const QString folder = QFileInfo(target->writePath).absolutePath();
    // Without append the file is replaced through a temporary file in the same folder, so the
    // folder itself must be writable even when the file already is.
    if (::access(Encoded(folder).constData(), W_OK | X_OK) != 0)
      return Fail(error, path,
                  QStringLiteral("the folder %1 cannot be written to (%2), and the file is only ever replaced whole")
                      .arg(folder, Reason(errno)));
    return true;
  }
  // An empty file is treated like a new one, so needsHeader stays true and a header is written.
  if (status.st_size == 0) return true;
  QByteArray firstLine;
  bool endsWithLineEnd = true;
  QString reason;
  if (!Edges(target->writePath, &firstLine, &endsWithLineEnd, &reason)) return Fail(error, path, reason);
  QByteArray expected = header;
  while (expected.endsWith('\n') || expected.endsWith('\r')) expected.chop(1);
  if (firstLine != expected)
    return Fail(error, path,
                QStringLiteral("rows are added only under the header rankscout-cli writes (\"%1\"), and its first "
                               "line is another")
                    .arg(QString::fromUtf8(expected)));
  target->needsHeader = false;
  // A file whose last row lacks its '\n' needs one before the appended rows, or the first new row
  // would join the old last line.
  target->needsLineEnd = !endsWithLineEnd;
  return true;
}

bool WriteWhole(const OutputTarget& target, const QByteArray& text, QString* error) {
  // Only a regular file written without append is replaced atomically. Standard output, streams
  // and appended files go through a stream that closes at the end of this scope.
  if (target.kind == OutputTarget::Kind::RegularFile && !target.append) {
    QString reason;
    if (!platform::WriteFileAtomically(target.writePath, text, &reason)) return Fail(error, target.path, reason);
    return true;
  }
  TargetStream stream;
  return stream.Open(target, error) && stream.Write(text, error);
}

TargetStream::~TargetStream() {
  // Only a descriptor opened by Open is closed. Standard output is borrowed and left open.
  if (owned_) ::close(fd_);
}

bool TargetStream::Open(const OutputTarget& target, QString* error) {
  // Messages name "standard output" instead of "-".
  path_ = target.path == QLatin1String("-") ? QStringLiteral("standard output") : target.path;
  if (target.kind == OutputTarget::Kind::StandardOutput) {
    fd_ = STDOUT_FILENO;
    return true;
  }
  int flags = O_WRONLY | O_CLOEXEC;
  // A stream target is opened without O_CREAT or O_TRUNC, because a device or FIFO must already
  // exist and cannot be truncated. A regular file is either appended to or truncated in place,
  // keeping its inode, mode and owner. The 0666 mode only applies to a newly created file, reduced
  // by the umask.
  if (target.kind == OutputTarget::Kind::RegularFile) flags |= O_CREAT | (target.append ? O_APPEND : O_TRUNC);
  fd_ = ::open(Encoded(target.writePath).constData(), flags, 0666);
  // On failure owned_ stays false, so the destructor closes nothing.
  if (fd_ < 0) return Fail(error, target.path, Reason(errno));
  owned_ = true;
  return true;
}

bool TargetStream::Write(const QByteArray& text, QString* error) {
  if (WriteAll(fd_, text)) return true;
  return Fail(error, path_, Reason(errno));
}

}  // namespace cli

#pragma once

// Where the results go, looked at before the run so that a finished run is
// never lost to a path that cannot take it, and written so that nothing is
// damaged: a regular file is replaced whole through a temporary file beside
// it (keeping its mode and owner), a symlink's target is written, and
// anything else (a device, a FIFO, standard output) is written straight
// through, never replaced.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace cli {

struct OutputTarget {
  enum class Kind { StandardOutput, RegularFile, Stream };
  Kind kind = Kind::StandardOutput;
  QString path;       // as the user wrote it, for messages
  QString writePath;  // the file written: a symlink's target
  bool append = false;
  bool needsHeader = true;     // a new or empty file, or a stream
  bool needsLineEnd = false;   // --append onto a last line without its end
};

// Looks at `path` ("-": standard output) for writing, or for adding rows
// under `header` (its first line, line end included) with `append`. False,
// with `error` naming the path and the reason, when it cannot take them.
bool CheckTarget(const QString& path, bool append, const QByteArray& header, OutputTarget* target, QString* error);

// Writes `text` whole to the target; for a regular file the old contents
// stay until the new ones are on disk.
bool WriteWhole(const OutputTarget& target, const QByteArray& text, QString* error);

// A target that takes text as it comes, each piece flushed at once: rows
// that a later kill cannot take back. A regular file is truncated in place
// at Open (so a reader may follow it) and keeps its mode and owner.
class TargetStream {
 public:
  TargetStream() = default;
  ~TargetStream();
  TargetStream(const TargetStream&) = delete;
  TargetStream& operator=(const TargetStream&) = delete;

  bool Open(const OutputTarget& target, QString* error);
  bool Write(const QByteArray& text, QString* error);

 private:
  int fd_ = -1;
  bool owned_ = false;
  QString path_;
};

}  // namespace cli

#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `contents` to `path` through a temporary file beside it, flushed to
// disk and then renamed into place: a failed write never leaves half a file
// over an earlier one, nor a temporary file behind. An earlier file's mode
// and owner carry over. False, with `error`
// saying why, when it could not.
bool WriteFileAtomically(const QString& path, const QByteArray& contents, QString* error);

}  // namespace platform

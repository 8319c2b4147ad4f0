#pragma once

// The downloads of the programs an update installs or starts. A file counts
// only when the server's detached signature beside it ("<url>.sig": the base64
// text of the 64-byte Ed25519 signature over the file's exact bytes) verifies
// against the key the program was built with (update_key.h).

#include <QByteArray>
#include <QString>

namespace platform {

enum class SignedDownload {
  Verified,       // the file is under its target name, signed with the update key, executable by its owner
  NotDownloaded,  // the download failed; nothing is under the target name
  NotVerified,    // no usable signature, or one that does not match; nothing is under the target name
};

// Downloads `url` into `localPath`, always from the server, then its signature
// from `url` + ".sig", and keeps the file only when the signature verifies. A
// build without an update key asks the server for nothing: NotVerified.
SignedDownload DownloadSignedFile(const QString& url, const QString& localPath);

// Whether `signatureText` (base64 of 64 bytes; white space around it ignored)
// is the Ed25519 signature of `data` by `publicKeyText` (base64 of 32 bytes).
bool SignatureMatches(const QByteArray& data, const QByteArray& signatureText, const QByteArray& publicKeyText);

}  // namespace platform

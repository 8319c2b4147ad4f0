/*
 * Downloads a file and then its ".sig" companion, checks the Ed25519 detached signature with
 * libsodium against the built-in update key, and keeps the file only on a match. The signature
 * file is read and deleted at once; the downloaded file is deleted whenever the check fails.
 */
#include "platform/web/signed_download.h"

#include "platform/web/update_key.h"
#include "platform/web/url_download.h"

#include <QFile>

#include <sodium.h>

#include <optional>

namespace platform {
namespace {

// A signature file is 88 characters and a line end; anything much longer is no signature.
constexpr qint64 kLongestSignatureFile = 1024;

QByteArray ReadAndRemove(const QString& fileName) {
  QFile file(fileName);
  QByteArray text;
  // One byte past the limit is read so an oversize file is recognised: 1025 bytes read gives empty
  // text, which then fails to decode.
  if (file.open(QIODevice::ReadOnly)) text = file.read(kLongestSignatureFile + 1);
  file.close();
  QFile::remove(fileName);
  return text.size() > kLongestSignatureFile ? QByteArray() : text;
}

QByteArray ReadAll(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QByteArray> DecodeExactly(const QByteArray& base64, qsizetype bytes) {
  // Any character outside base64 fails the decoding instead of being skipped.
  const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
  // The length must be exact: 64 bytes for the signature, 32 for the key.
  if (!decoded || decoded.decoded.size() != bytes) return std::nullopt;
  return decoded.decoded;
}

const unsigned char* Bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

}  // namespace

bool SignatureMatches(const QByteArray& data, const QByteArray& signatureText, const QByteArray& publicKeyText) {
  const auto signature = DecodeExactly(signatureText.trimmed(), crypto_sign_BYTES);
  const auto key = DecodeExactly(publicKeyText, crypto_sign_PUBLICKEYBYTES);
  // sodium_init may be called on every check; a negative result means the library could not start.
  if (!signature || !key || sodium_init() < 0) return false;
  return crypto_sign_verify_detached(Bytes(*signature), Bytes(data), static_cast<unsigned long long>(data.size()),
                                     Bytes(*key)) == 0;
}

SignedDownload DownloadSignedFile(const QString& url, const QString& localPath) {
  const QByteArray key = UpdatePublicKey();
  // Without a key nothing is fetched at all.
  if (key.isEmpty()) return SignedDownload::NotVerified;
  if (DownloadToFile(url, localPath) != Download::Written) return SignedDownload::NotDownloaded;
  const QString signatureFile = localPath + QStringLiteral(".sig");
  const QByteArray signature =
      DownloadToFile(url + QStringLiteral(".sig"), signatureFile) == Download::Written ? ReadAndRemove(signatureFile)
                                                                                       : QByteArray();
  if (SignatureMatches(ReadAll(localPath), signature, key)) {
    // Every signed file is a program, to be started as it is.
    QFile::setPermissions(localPath, QFile::permissions(localPath) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return SignedDownload::Verified;
  }
  QFile::remove(localPath);
  return SignedDownload::NotVerified;
}

}  // namespace platform

#pragma once

#include <QByteArray>

namespace platform {

// The Ed25519 public key the updates are signed with: the base64 text of its
// 32 bytes, or empty for a build that was given none. Each program links the
// one-file library that defines it, so the key is fixed when the program is
// built; nothing at run time can change it.
QByteArray UpdatePublicKey();

}  // namespace platform

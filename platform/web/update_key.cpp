/*
 * Returns the key text fixed at build time through RANKSCOUT_UPDATE_PUBLIC_KEY.
 */
#include "platform/web/update_key.h"

namespace platform {

QByteArray UpdatePublicKey() { return QByteArrayLiteral(RANKSCOUT_UPDATE_PUBLIC_KEY); }

}  // namespace platform

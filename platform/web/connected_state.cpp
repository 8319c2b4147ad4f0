/*
 * Keeps one process-wide online flag, seeded from the offline flag on first use and changed only
 * by SetOnline.
 */
#include "platform/web/connected_state.h"

#include "platform/web/offline_flag.h"

namespace platform {
namespace {

bool& Online() {
  static bool online = !OfflineFlagSet();
  return online;
}

}  // namespace

bool IsOnline() { return Online(); }

void SetOnline(bool online) { Online() = online; }

}  // namespace platform

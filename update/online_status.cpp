/*
 * Brings the process online when the user's offline flag is set; returns empty.
 */
#include "update/online_status.h"

#include "platform/web/connected_state.h"
#include "platform/web/offline_flag.h"

namespace update {

QString OnLineStatus() {
  if (platform::OfflineFlagSet()) platform::SetOnline(true);
  return {};
}

}  // namespace update

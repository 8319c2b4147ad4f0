#pragma once

// The process's connected state, which page loads and downloads honour: while
// offline they fail at once instead of reaching the network.

namespace platform {

// Made at first use: offline while the user's offline flag is set
// (offline_flag.h), else online.
bool IsOnline();
void SetOnline(bool online);

}  // namespace platform

#pragma once

// The user's offline flag: 1 when the user put the program's web access into
// offline mode. It lives in the settings (SettingsFile() of locations.h) as
// "Internet/GlobalUserOffline". An earlier version kept it in a user store,
// EarlierUserStoreFile(); the first reading carries its value over into the
// settings, once, and leaves that file as it is.

namespace platform {

// Whether the flag is 1.
bool OfflineFlagSet();

}  // namespace platform

#pragma once

// The command-line program's exit statuses, which schedules and scripts test.

namespace cli {

inline constexpr int kBadArguments = 1;
inline constexpr int kNoPageRead = 2;
inline constexpr int kTermsNotAccepted = 3;
inline constexpr int kStoppedByInterrupt = 130;

}  // namespace cli

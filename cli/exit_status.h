#pragma once

// The command-line program's exit statuses, which schedules and scripts test.

namespace cli {

inline constexpr int kEveryEngineChecked = 0;
inline constexpr int kBadArguments = 1;  // also an output the run could never write
inline constexpr int kNoPageRead = 2;
inline constexpr int kTermsNotAccepted = 3;
inline constexpr int kSomePagesNotRead = 4;
inline constexpr int kNotWritten = 5;
// A run ended by a signal: 128 + its number (130 SIGINT, 143 SIGTERM, 129 SIGHUP).
inline constexpr int kStoppedBySignalBase = 128;

}  // namespace cli

#pragma once

// The programs' fixed waits, in one value. The programs run with these; a
// test hands a shorter one to the objects it makes, so only the one test that
// is about a wait waits it in full.

#include <chrono>

namespace platform {

struct Timings {
  // A results page is used as far as it came once strictly more than this has passed.
  std::chrono::milliseconds pageLimit{5000};
  // The update page likewise.
  std::chrono::milliseconds updatePageLimit{10000};
  // From the verified updater to its start, and between two attempts of the hand-over.
  std::chrono::milliseconds handOverWait{5000};
  std::chrono::milliseconds handOverRetryPause{2000};
  // The updater's pause before it downloads, and between two attempts.
  std::chrono::milliseconds updaterStartWait{3000};
  std::chrono::milliseconds updaterRetryPause{2000};
};

}  // namespace platform

#pragma once

#include "platform/process/timings.h"

namespace testsupport {

// Waits short enough that a test which only needs some limit does not wait
// the program's own, long enough to hold under the sanitizers: a trickle of a
// byte every 20 ms still brings a page's first 40 bytes in time.
inline platform::Timings ShortTimings() {
  using std::chrono::milliseconds;
  return {.pageLimit = milliseconds(1500),
          .updatePageLimit = milliseconds(1500),
          .handOverWait = milliseconds(500),
          .handOverRetryPause = milliseconds(400),
          .updaterStartWait = milliseconds(500),
          .updaterRetryPause = milliseconds(400)};
}

}  // namespace testsupport

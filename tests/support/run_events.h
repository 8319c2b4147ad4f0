#pragma once

#include "platform/process/event_wait.h"

#include <QDeadlineTimer>

namespace testsupport {

// Runs events until `done()` holds or `deadline` expires, blocking between
// events; whether it holds.
template <typename Condition>
bool RunEventsUntil(Condition done, const QDeadlineTimer& deadline) {
  while (!done() && !deadline.hasExpired()) platform::WaitForNextEvent(deadline);
  return done();
}

}  // namespace testsupport

#pragma once

#include <QDeadlineTimer>

#include <chrono>
#include <functional>

namespace platform {

// Lets all pending events run once. When none is pending it blocks until the
// next event arrives or `deadline` expires (never, for QDeadlineTimer::Forever),
// so a loop around it never spins.
void WaitForNextEvent(const QDeadlineTimer& deadline);

// Waits `duration` while events keep running.
void PauseWithEvents(std::chrono::milliseconds duration);

// Makes up to `attempts` tries of `attempt`, pausing `pause` with events
// running between two; true as soon as one succeeds.
bool RetryWithPauses(int attempts, std::chrono::milliseconds pause, const std::function<bool()>& attempt);

}  // namespace platform

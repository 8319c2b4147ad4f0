#include "platform/process/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace platform {

void WaitForNextEvent(const QDeadlineTimer& deadline) {
  // The timer's own event ends the block when nothing else happens in time;
  // a deadline that never expires leaves the block to the next real event.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  if (!deadline.isForever())
    wake.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void PauseWithEvents(std::chrono::milliseconds duration) {
  const QDeadlineTimer deadline(duration, Qt::PreciseTimer);
  while (!deadline.hasExpired()) WaitForNextEvent(deadline);
}

bool RetryWithPauses(int attempts, std::chrono::milliseconds pause, const std::function<bool()>& attempt) {
  for (int tried = 1; tried <= attempts; ++tried) {
    if (tried > 1) PauseWithEvents(pause);
    if (attempt()) return true;
  }
  return false;
}

}  // namespace platform

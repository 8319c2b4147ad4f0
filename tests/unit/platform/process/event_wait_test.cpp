/*
 * Checks the two waiting helpers. PauseWithEvents must keep running queued events for at least its
 * full duration. WaitForNextEvent must block until an event arrives or the deadline passes rather
 * than return at once, which the tests show by counting how often a loop around it wakes up.
 */
#include "platform/process/event_wait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventWait, PauseLetsQueuedEventsRunAndLastsItsDuration) {
  bool fired = false;
  // The timer fires at 20 ms, well inside the 150 ms pause, so it can only have fired if events
  // ran during the pause.
  QTimer::singleShot(20, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  platform::PauseWithEvents(std::chrono::milliseconds(150));
  EXPECT_TRUE(fired);
  EXPECT_GE(clock.elapsed(), 150);
}

TEST(EventWait, AWaitLoopWithNothingHappeningBlocksInsteadOfSpinning) {
  const QDeadlineTimer deadline(std::chrono::milliseconds(300));
  int passes = 0;
  while (!deadline.hasExpired()) {
    platform::WaitForNextEvent(deadline);
    ++passes;
  }
  // A spinning loop makes hundreds of thousands of passes in this time.
  EXPECT_LT(passes, 50);
}

TEST(EventWait, AWaitWithoutDeadlineBlocksUntilTheNextEvent) {
  bool fired = false;
  QTimer::singleShot(100, [&] { fired = true; });
  int passes = 0;
  while (!fired) {
    // A Forever deadline leaves only the timer's event to end each wait. Fewer than 20 passes in
    // 100 ms shows that the wait does not keep returning early.
    platform::WaitForNextEvent(QDeadlineTimer(QDeadlineTimer::Forever));
    ++passes;
  }
  EXPECT_LT(passes, 20);
}

TEST(EventWait, WaitForNextEventReturnsOnAnEventBeforeTheDeadline) {
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  const QDeadlineTimer deadline(std::chrono::seconds(30));
  while (!fired && !deadline.hasExpired()) platform::WaitForNextEvent(deadline);
  EXPECT_TRUE(fired);
  // A loop that ends long before 30 s shows the wait returned on the timer's event, not on the
  // deadline.
  EXPECT_FALSE(deadline.hasExpired());
}

}  // namespace

#pragma once

// Ctrl+C as an event: while a watch lives, SIGINT no longer ends the process
// but calls its action on the event loop, which wakes from its wait for it.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace cli {

class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void()> onInterrupt);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  std::function<void()> onInterrupt_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace cli

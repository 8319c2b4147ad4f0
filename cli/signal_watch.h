#pragma once

// Ctrl+C, SIGTERM and SIGHUP as events: while a watch lives, they no longer
// end the process but call its action with the signal's number on the event
// loop, which wakes from its wait for it. A timeout, a service stop and a
// closed terminal then end a run as Ctrl+C does, with what finished kept.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace cli {

class SignalWatch {
 public:
  explicit SignalWatch(std::function<void(int)> onSignal);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace cli

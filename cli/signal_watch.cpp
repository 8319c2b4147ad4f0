/*
 * Turns SIGINT, SIGTERM and SIGHUP into event-loop callbacks through a pipe. The handler only
 * writes the signal's number as one byte into the pipe. A QSocketNotifier on the read end then
 * drains the bytes and calls the action for each one. The pipe and the previous handlers are
 * file-level globals shared between constructor, handler and destructor.
 */
#include "cli/signal_watch.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::array<int, 3> kWatched{SIGINT, SIGTERM, SIGHUP};

// The pipe the handler writes the signal's number into: the only thing a
// signal handler may safely do, and an event the loop can wait on.
int gPipe[2] = {-1, -1};
std::array<struct sigaction, kWatched.size()> gPrevious{};

void OnSignal(int number) {
  // errno is restored so the interrupted code does not see it changed by the write.
  const int saved = errno;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  // If the pipe cannot be made, no handler is installed and the signals keep their previous
  // behaviour. The destructor then does nothing.
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    ssize_t n = 0;
    // The read end is non-blocking, so the loop stops once the pipe is empty. Signals that arrived
    // together are each delivered once, in order.
    while ((n = ::read(gPipe[0], bytes, sizeof bytes)) > 0)
      for (ssize_t i = 0; i < n; ++i) onSignal_(bytes[i]);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Slow system calls interrupted by these signals resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &action, &gPrevious[i]);
}

SignalWatch::~SignalWatch() {
  if (!notifier_) return;
  // The previous handlers are restored before the pipe is closed, so no signal can be written into
  // a closed pipe.
  for (std::size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &gPrevious[i], nullptr);
  notifier_.reset();
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

}  // namespace cli

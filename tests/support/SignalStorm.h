#pragma once

#include <signal.h>
#include <sys/time.h>

#include <atomic>
#include <stdexcept>

namespace testsupport {

// A host whose signals come more often than a wait lasts, as under a
// profiler: SIGALRM every `everyMicroseconds`, caught by a handler installed
// without SA_RESTART, so that each one interrupts the call that is waiting.
// After `limit` signals the handler stops the timer, which bounds a wait that
// starts again after every signal. The timer and the old handler are put
// back on destruction.
//
// One at a time: the timer and the disposition are the whole process's. The
// signal goes to any thread of the process, so use it where the thread under
// test is the only one.
class SignalStorm {
 public:
  SignalStorm(long everyMicroseconds, int limit) {
    count_ = 0;
    limit_ = limit;
    struct sigaction caught{};
    caught.sa_handler = onSignal;
    sigemptyset(&caught.sa_mask);
    if (sigaction(SIGALRM, &caught, &saved_) != 0) throw std::runtime_error("no SIGALRM handler");
    const itimerval timer{{0, everyMicroseconds}, {0, everyMicroseconds}};
    setitimer(ITIMER_REAL, &timer, nullptr);
  }
  ~SignalStorm() {
    stop();
    sigaction(SIGALRM, &saved_, nullptr);
  }
  SignalStorm(const SignalStorm&) = delete;
  SignalStorm& operator=(const SignalStorm&) = delete;

  int count() const { return count_; }
  // False once the limit stopped the signals.
  bool stillGoing() const { return count_ < limit_; }

 private:
  static void stop() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
  }
  static void onSignal(int) {
    if (++count_ >= limit_) stop();
  }

  static inline std::atomic<int> count_{0};
  static inline int limit_ = 0;
  struct sigaction saved_{};
};

}  // namespace testsupport

#pragma once

#include <pthread.h>

#include <atomic>

#include "searchutil/base/Mutex.h"

namespace BRSearchUtil {

// A condition variable bound to a Mutex that it does not own.
//
// The caller holds the mutex around wait and timedWait. Waits measure time on
// the monotonic clock and return only after a broadcast or, for timedWait,
// once the full time has passed: spurious wake-ups are absorbed here.
class Condition {
 public:
  explicit Condition(Mutex* mutex);
  ~Condition();
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  void wait();
  // False only when the time ran out without a broadcast. Negative or NaN
  // times do not wait; very long ones are capped at about 68 years.
  bool timedWait(float seconds);
  void broadcast();

 private:
  pthread_cond_t condition_;
  Mutex* mutex_;
  // Counts broadcasts, so that a wake-up without one is recognised.
  std::atomic<unsigned> broadcasts_{0};
};

}  // namespace BRSearchUtil

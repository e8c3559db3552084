/*
 * Implements a condition whose waits end only through a broadcast made after they began, or
 * through a timeout. Each broadcast raises a counter; a waiter notes its value and sleeps until it
 * differs, so spurious wakeups are ignored. Deadlines and the pthread condition both use the
 * monotonic clock.
 */
#include "searchutil/base/Condition.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace BRSearchUtil {

namespace {

constexpr double kLongestWait = 2147483647.0;

timespec deadlineAfter(float seconds) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // NaN and negative waits become 0, and infinity is capped so that the cast to time_t stays in
  // range.
  double wait = std::isnan(seconds) || seconds < 0 ? 0.0 : std::fmin(seconds, kLongestWait);
  double whole = std::floor(wait);
  // A wait of 1.75 at tv_nsec 500000000 gives 1250000000, which carries one second and leaves
  // 250000000.
  long nanoseconds = now.tv_nsec + static_cast<long>((wait - whole) * 1e9);
  timespec deadline{};
  deadline.tv_sec = now.tv_sec + static_cast<time_t>(whole) + nanoseconds / 1000000000L;
  deadline.tv_nsec = nanoseconds % 1000000000L;
  return deadline;
}

}  // namespace

Condition::Condition(Mutex* mutex) : mutex_(mutex) {
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&condition_, &attributes);
  pthread_condattr_destroy(&attributes);
}

Condition::~Condition() { pthread_cond_destroy(&condition_); }

void Condition::wait() {
  unsigned seen = broadcasts_.load();
  while (broadcasts_.load() == seen) pthread_cond_wait(&condition_, mutex_->native());
}

bool Condition::timedWait(float seconds) {
  timespec deadline = deadlineAfter(seconds);
  unsigned seen = broadcasts_.load();
  while (broadcasts_.load() == seen) {
    int result = pthread_cond_timedwait(&condition_, mutex_->native(), &deadline);
    if (result == ETIMEDOUT) return broadcasts_.load() != seen;
  }
  return true;
}

void Condition::broadcast() {
  // Counted before waking, or a waiter could see the old value and sleep again.
  broadcasts_.fetch_add(1);
  pthread_cond_broadcast(&condition_);
}

}  // namespace BRSearchUtil

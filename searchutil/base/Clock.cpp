/*
 * Reads the monotonic clock as seconds and suspends threads; both sleep calls share sleepFor,
 * which goes on with the remaining time after a signal.
 */
#include "searchutil/base/Clock.h"

#include <cerrno>
#include <ctime>

namespace BRSearchUtil {

namespace {

void sleepFor(timespec wanted) {
  timespec left;
  while (nanosleep(&wanted, &left) != 0 && errno == EINTR) wanted = left;
}

}  // namespace

double currentSeconds(bool highResolution) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (highResolution) return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
  const long long milliseconds = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
  return static_cast<double>(milliseconds) / 1000.0;
}

void sleepSeconds(unsigned seconds) { sleepFor({static_cast<time_t>(seconds), 0}); }

// 1500 becomes 1 second and 500000000 nanoseconds, because nanosleep rejects a nanosecond part of
// a full second.
void sleepMilliseconds(unsigned milliseconds) {
  sleepFor(
      {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000});
}

}  // namespace BRSearchUtil

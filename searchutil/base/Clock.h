#pragma once

namespace BRSearchUtil {

// Seconds of a monotonic clock with an arbitrary origin. It never wraps and
// never goes back. The low resolution answers whole milliseconds.
double currentSeconds(bool highResolution);

// Suspend the calling thread for the whole time, also when signals arrive.
void sleepSeconds(unsigned seconds);
void sleepMilliseconds(unsigned milliseconds);

}  // namespace BRSearchUtil

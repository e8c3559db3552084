#pragma once

#include <vector>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// A stopwatch over the monotonic clock with a stack of marks (the newest last);
// times are measured from the newest mark. A timer belongs to one thread at a
// time.
class Timer {
 public:
  explicit Timer(unsigned reserveMarks = 5, bool highResolution = false);
  Timer(const Timer& other) = default;
  Timer& operator=(const Timer& other) = default;
  virtual ~Timer() = default;

  // Pushes the current time.
  virtual void mark();
  // Replaces the newest mark by the current time (pushes one when there is none).
  virtual void restart();
  // Seconds since the newest mark; 0 without marks, never negative.
  double elapsed() const;
  // elapsed, then the newest mark goes.
  double pop();
  void copy(const Timer& other) { *this = other; }

 private:
  double now() const;

  std::vector<double> marks_;
  bool highResolution_;
};

// A deadline in seconds, measured from the newest mark of its timer; the timer
// is marked on construction. A negative time means 2147483 seconds.
class CountdownTimer : public Timer {
 public:
  explicit CountdownTimer(double seconds);

  // Seconds left, 0 once the deadline has passed.
  double remaining() const;
  // True once the elapsed time is beyond the deadline (not at it).
  bool expired() const;
  double getDeadline() const { return deadline_; }

 private:
  double deadline_;
};

// Hours without leading zeros, minutes and seconds with two digits: 3725.9
// seconds is "1:02:05", 45 is "0:00:45".
String formatDuration(double seconds);

}  // namespace BRSearchUtil

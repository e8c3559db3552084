/*
 * Keeps a stack of start times and reports the seconds since the newest one, on which the
 * countdown builds a deadline. CountdownTimer pushes a mark while it is built, so it runs at once,
 * and restarting it gives the full time again. formatDuration turns seconds into text.
 */
#include "searchutil/base/Timer.h"

#include <charconv>

#include "searchutil/base/Clock.h"

namespace BRSearchUtil {

namespace {

// A negative countdown waits this long, about 24 days.
constexpr double UNLIMITED_SECONDS = 2147483.0;

void appendNumber(String& text, long long value, bool twoDigits) {
  if (twoDigits && value < 10 && value >= 0) text += '0';
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not looked at.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, static_cast<unsigned>(result.ptr - digits));
}

}  // namespace

Timer::Timer(unsigned reserveMarks, bool highResolution) : highResolution_(highResolution) {
  marks_.reserve(reserveMarks);
}

double Timer::now() const { return currentSeconds(highResolution_); }

void Timer::mark() { marks_.push_back(now()); }

void Timer::restart() {
  if (marks_.empty()) {
    mark();
  } else {
    marks_.back() = now();
  }
}

double Timer::elapsed() const {
  if (marks_.empty()) return 0;
  const double difference = now() - marks_.back();
  return difference < 0 ? 0 : difference;
}

double Timer::pop() {
  // Read before the pop, because elapsed measures from the mark that is about to go.
  const double seconds = elapsed();
  if (!marks_.empty()) marks_.pop_back();
  return seconds;
}

CountdownTimer::CountdownTimer(double seconds)
    : Timer(5, false), deadline_(seconds < 0 ? UNLIMITED_SECONDS : seconds) {
  mark();
}

double CountdownTimer::remaining() const {
  const double seconds = elapsed();
  return seconds < deadline_ ? deadline_ - seconds : 0;
}

bool CountdownTimer::expired() const { return elapsed() > deadline_; }

String formatDuration(double seconds) {
  // The fraction is cut off, not rounded: 59.9 becomes 59 and prints as 0:00:59.
  const long long n = static_cast<long long>(seconds);
  const long long hours = n / 3600;
  const long long minutes = (n - 3600 * hours) / 60;
  const long long secs = n - 3600 * hours - 60 * minutes;
  String text;
  appendNumber(text, hours, false);
  text += ':';
  appendNumber(text, minutes, true);
  text += ':';
  appendNumber(text, secs, true);
  return text;
}

}  // namespace BRSearchUtil

#pragma once

#include <cstdint>
#include <ctime>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// Seconds since 1970-01-01 UTC, wide enough for dates after 2038.
using Seconds = std::int64_t;

// A calendar time in seconds since 1970-01-01 UTC, with a validity flag. An
// invalid time has no meaningful value. Values belong to one thread at a time.
class Time {
 public:
  Time() = default;
  explicit Time(Seconds seconds) : seconds_(seconds), valid_(true) {}
  // Reads "year-month-dayThour:minute:second" as local time with daylight
  // saving time taken as not in effect; valid only when all six numbers were
  // read.
  explicit Time(const String& text);

  static Time now();

  bool isValid() const { return valid_; }
  Seconds getSeconds() const { return seconds_; }
  bool operator<(const Time& other) const { return seconds_ < other.seconds_; }

  // On a start time: whether t lies before the start of the period of the
  // given number of days that contains now (periods counted from the start).
  bool isBeforeCurrentPeriod(const Time& t, unsigned days) const;

 private:
  Seconds seconds_ = 0;
  bool valid_ = false;
};

// Calendar helpers. Each may run on any thread at once. A time of 0 means now.

// The local broken-down time; offsetOut, when given, receives the offset from
// UTC in seconds, positive west of UTC.
std::tm localTime(int* offsetOut, Seconds t);
std::tm gmTime(Seconds t);
// Whole calendar days from t's local date to today's.
int daysSince(Seconds t);
// "%Y-%m", "%Y-%m-%d" and "%H:%M:%S" of now, local time.
String monthStamp();
String dateStamp();
String clockStamp();
// "%Y-%m-%dT%H:%M:%S" in local time followed, unless omitZone, by the offset
// from UTC at that moment as "+hh:mm" (east) or "-hh:mm" (west).
String isoTimestamp(Seconds t = 0, bool omitZone = false);
// "%Y-%m-%dT%H:%M:%SZ" in UTC.
String utcTimestamp(Seconds t = 0);
// "%m/%d/%Y %H:%M:%S.0000" of now.
String usTimestamp();

}  // namespace BRSearchUtil

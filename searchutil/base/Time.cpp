#include "searchutil/base/Time.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

namespace BRSearchUtil {

namespace {

constexpr Seconds SECONDS_PER_DAY = 86400;

Seconds resolve(Seconds t) { return t == 0 ? static_cast<Seconds>(std::time(nullptr)) : t; }

String formatted(const char* format, const std::tm& record) {
  char text[64];
  const size_t length = std::strftime(text, sizeof text, format, &record);
  String result;
  result.assign(text, static_cast<unsigned>(length));
  return result;
}

Seconds midnightOf(std::tm record) {
  record.tm_hour = 0;
  record.tm_min = 0;
  record.tm_sec = 0;
  return static_cast<Seconds>(std::mktime(&record));
}

// Integer division that rounds towards minus infinity.
Seconds floorDivide(Seconds a, Seconds b) {
  const Seconds quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Reads a decimal number as scanf's "%d" does: blanks, a sign, digits.
bool readNumber(const char*& p, int& value) {
  while (isSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = std::min(number * 10 + (*p - '0'), 1LL << 32);
  if (negative) number = -number;
  if (number > INT_MAX || number < INT_MIN) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

Time::Time(const String& text) {
  std::tm record{};
  int* const fields[] = {&record.tm_year, &record.tm_mon, &record.tm_mday,
                         &record.tm_hour, &record.tm_min, &record.tm_sec};
  constexpr char separators[] = "--T::";
  const char* p = text;
  for (size_t i = 0; i < std::size(fields); ++i) {
    if (!readNumber(p, *fields[i])) return;
    if (i + 1 < std::size(fields) && *p++ != separators[i]) return;
  }
  record.tm_year -= 1900;
  record.tm_mon -= 1;
  record.tm_isdst = 0;
  seconds_ = static_cast<Seconds>(std::mktime(&record));
  valid_ = true;
}

Time Time::now() { return Time(static_cast<Seconds>(std::time(nullptr))); }

bool Time::isBeforeCurrentPeriod(const Time& t, unsigned days) const {
  if (t.seconds_ < seconds_) return true;
  // Without a period length the current period is the whole time since the start.
  if (days == 0) return false;
  const Seconds period = static_cast<Seconds>(days) * SECONDS_PER_DAY;
  const Seconds periodStart = seconds_ + floorDivide(now().seconds_ - seconds_, period) * period;
  return t.seconds_ < periodStart;
}

std::tm localTime(int* offsetOut, Seconds t) {
  const std::time_t when = static_cast<std::time_t>(resolve(t));
  std::tm record{};
  localtime_r(&when, &record);
  if (offsetOut) *offsetOut = static_cast<int>(-record.tm_gmtoff);
  return record;
}

std::tm gmTime(Seconds t) {
  const std::time_t when = static_cast<std::time_t>(resolve(t));
  std::tm record{};
  gmtime_r(&when, &record);
  return record;
}

int daysSince(Seconds t) {
  const std::tm then = localTime(nullptr, t);
  const std::tm today = localTime(nullptr, 0);
  Seconds difference = midnightOf(today) - midnightOf(then);
  // The two midnights were converted with their own daylight saving time, so
  // the difference is an hour off when only one of them has it.
  if (then.tm_isdst > 0 && today.tm_isdst <= 0) {
    difference = difference < 3600 ? 0 : difference - 3600;
  } else if (today.tm_isdst > 0 && then.tm_isdst <= 0) {
    difference += 3600;
  }
  return static_cast<int>(difference / SECONDS_PER_DAY);
}

String monthStamp() { return formatted("%Y-%m", localTime(nullptr, 0)); }

String dateStamp() { return formatted("%Y-%m-%d", localTime(nullptr, 0)); }

String clockStamp() { return formatted("%H:%M:%S", localTime(nullptr, 0)); }

String isoTimestamp(Seconds t, bool omitZone) {
  const std::tm record = localTime(nullptr, t);
  String text = formatted("%Y-%m-%dT%H:%M:%S", record);
  if (omitZone) return text;
  const long east = record.tm_gmtoff;
  const long magnitude = east < 0 ? -east : east;
  char zone[48];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", east < 0 ? '-' : '+', magnitude / 3600,
                magnitude % 3600 / 60);
  text += zone;
  return text;
}

String utcTimestamp(Seconds t) { return formatted("%Y-%m-%dT%H:%M:%SZ", gmTime(t)); }

String usTimestamp() { return formatted("%m/%d/%Y %H:%M:%S.0000", localTime(nullptr, 0)); }

}  // namespace BRSearchUtil

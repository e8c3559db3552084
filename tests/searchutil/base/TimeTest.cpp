#include "searchutil/base/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using BRSearchUtil::Seconds;
using BRSearchUtil::String;
using BRSearchUtil::Time;

namespace {

// Runs the test body in a fixed time zone.
class Zone {
 public:
  explicit Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Zone() {
    unsetenv("TZ");
    tzset();
  }
};

std::string text(const String& s) { return std::string(static_cast<char*>(s), s.getLength()); }

// 2040-02-29T12:34:56Z, beyond the end of signed 32-bit seconds.
constexpr Seconds LEAP_DAY_2040 = 2214131696;

}  // namespace

TEST(Time, ParsesLocalCalendarText) {
  Zone zone("UTC0");
  const Time t(String("2040-02-29T12:34:56"));
  ASSERT_TRUE(t.isValid());
  EXPECT_EQ(t.getSeconds(), LEAP_DAY_2040);
  EXPECT_FALSE(Time(String("2040-02-29 12:34")).isValid());
  EXPECT_FALSE(Time(String("")).isValid());
  EXPECT_TRUE(Time(String("1999-12-31T23:59:59")) < t);
  EXPECT_TRUE(Time::now().isValid());
}

TEST(Time, DatesAfter2038) {
  Zone zone("UTC0");
  EXPECT_EQ(text(BRSearchUtil::utcTimestamp(LEAP_DAY_2040)), "2040-02-29T12:34:56Z");
  EXPECT_EQ(text(BRSearchUtil::isoTimestamp(LEAP_DAY_2040, true)), "2040-02-29T12:34:56");
  EXPECT_EQ(BRSearchUtil::gmTime(4102444800).tm_year, 200);  // 2100-01-01
}

TEST(Time, IsoTimestampCarriesTheZoneOffset) {
  {
    Zone zone("IST-5:30");
    EXPECT_EQ(text(BRSearchUtil::isoTimestamp(LEAP_DAY_2040, false)), "2040-02-29T18:04:56+05:30");
    int offset = 0;
    BRSearchUtil::localTime(&offset, LEAP_DAY_2040);
    EXPECT_EQ(offset, -19800);  // positive west
  }
  {
    Zone zone("UTC0");
    EXPECT_EQ(text(BRSearchUtil::isoTimestamp(LEAP_DAY_2040, false)), "2040-02-29T12:34:56+00:00");
  }
  {
    Zone zone("EST5");
    EXPECT_EQ(text(BRSearchUtil::isoTimestamp(LEAP_DAY_2040, false)), "2040-02-29T07:34:56-05:00");
  }
}

TEST(Time, StampsHaveTheirShapes) {
  EXPECT_EQ(BRSearchUtil::monthStamp().getLength(), 7u);
  EXPECT_EQ(BRSearchUtil::dateStamp().getLength(), 10u);
  EXPECT_EQ(BRSearchUtil::clockStamp().getLength(), 8u);
  EXPECT_EQ(text(BRSearchUtil::usTimestamp()).substr(19), ".0000");
  EXPECT_EQ(BRSearchUtil::isoTimestamp().getLength(), 25u);
}

TEST(Time, DaysSinceCountsCalendarDays) {
  Zone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const std::tm today = BRSearchUtil::localTime(nullptr, 0);
  std::tm midnight = today;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 1;
  midnight.tm_isdst = -1;
  const Seconds earlyToday = std::mktime(&midnight);
  EXPECT_EQ(BRSearchUtil::daysSince(earlyToday), 0);
  std::tm lateYesterday = today;
  lateYesterday.tm_mday -= 1;
  lateYesterday.tm_hour = 23;
  lateYesterday.tm_min = 59;
  lateYesterday.tm_isdst = -1;
  EXPECT_EQ(BRSearchUtil::daysSince(std::mktime(&lateYesterday)), 1);
  // Across a change of daylight saving time in either direction.
  for (int days : {100, 200, 365}) {
    std::tm past = today;
    past.tm_mday -= days;
    past.tm_hour = 12;
    past.tm_isdst = -1;
    EXPECT_EQ(BRSearchUtil::daysSince(std::mktime(&past)), days);
  }
}

TEST(Time, CurrentPeriod) {
  const Seconds now = Time::now().getSeconds();
  const Time start(now - 10 * 86400 - 100);  // periods of 7 days: the current began 3 days ago
  EXPECT_TRUE(start.isBeforeCurrentPeriod(Time(start.getSeconds() - 1), 7));
  EXPECT_TRUE(start.isBeforeCurrentPeriod(Time(now - 5 * 86400), 7));
  EXPECT_FALSE(start.isBeforeCurrentPeriod(Time(now - 2 * 86400), 7));
  EXPECT_FALSE(start.isBeforeCurrentPeriod(Time(now - 5 * 86400), 30));
  EXPECT_FALSE(start.isBeforeCurrentPeriod(Time(now), 0));
}

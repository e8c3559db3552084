#include "searchutil/base/Timer.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <string>

#include "searchutil/base/Clock.h"

using BRSearchUtil::CountdownTimer;
using BRSearchUtil::Timer;

namespace {

double monotonicSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

}  // namespace

TEST(Clock, BothResolutionsFollowTheMonotonicClockWithoutWrapping) {
  // A 32-bit millisecond count would fall behind the system's monotonic clock
  // once the machine has been up for 49.7 days.
  const double before = monotonicSeconds();
  const double low = BRSearchUtil::currentSeconds(false);
  const double high = BRSearchUtil::currentSeconds(true);
  const double after = monotonicSeconds();
  EXPECT_GE(low, std::floor(before * 1000) / 1000 - 1e-9);
  EXPECT_LE(low, after);
  EXPECT_GE(high, before);
  EXPECT_LE(high, after);
  EXPECT_DOUBLE_EQ(low * 1000, std::round(low * 1000));
}

TEST(Clock, SleepsLastTheirTime) {
  const double start = monotonicSeconds();
  BRSearchUtil::sleepMilliseconds(30);
  EXPECT_GE(monotonicSeconds() - start, 0.029);
}

TEST(Timer, MarksStack) {
  Timer timer(2, true);
  EXPECT_EQ(timer.elapsed(), 0);
  EXPECT_EQ(timer.pop(), 0);
  timer.mark();
  BRSearchUtil::sleepMilliseconds(20);
  timer.mark();
  EXPECT_LT(timer.elapsed(), 0.015);
  timer.pop();
  EXPECT_GE(timer.elapsed(), 0.019);
  const Timer copy(timer);
  const double popped = timer.pop();
  EXPECT_GE(popped, 0.019);
  EXPECT_EQ(timer.elapsed(), 0);
  EXPECT_GE(copy.elapsed(), 0.019);
  Timer restarted(1, false);
  restarted.restart();
  EXPECT_LT(restarted.elapsed(), 0.015);
  restarted.copy(copy);
  EXPECT_GE(restarted.elapsed(), 0.019);
}

TEST(CountdownTimer, DeadlinesAndExpiry) {
  EXPECT_EQ(CountdownTimer(-1).getDeadline(), 2147483.0);
  EXPECT_GT(CountdownTimer(-1).remaining(), 2147000.0);
  CountdownTimer zero(0);
  EXPECT_EQ(zero.remaining(), 0);
  BRSearchUtil::sleepMilliseconds(5);
  EXPECT_TRUE(zero.expired());
  EXPECT_EQ(zero.remaining(), 0);
  CountdownTimer shortOne(0.02);
  EXPECT_FALSE(shortOne.expired());
  EXPECT_GT(shortOne.remaining(), 0);
  EXPECT_LE(shortOne.remaining(), 0.02);
  BRSearchUtil::sleepMilliseconds(40);
  EXPECT_TRUE(shortOne.expired());
  EXPECT_EQ(shortOne.remaining(), 0);
  shortOne.restart();
  EXPECT_FALSE(shortOne.expired());
}

TEST(FormatDuration, HoursMinutesSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{3725.9, "1:02:05"}, {45, "0:00:45"}, {360000, "100:00:00"},
               {59.999, "0:00:59"}, {0, "0:00:00"},  {600, "0:10:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(BRSearchUtil::formatDuration(c.seconds), c.text) << c.seconds;
}

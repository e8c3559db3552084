#include "searchutil/base/Condition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "searchutil/base/Mutex.h"

using namespace BRSearchUtil;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sleeps until the calendar clock is the given fraction past a whole second.
void alignToFraction(double fraction) {
  for (int i = 0; i < 2000; ++i) {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    double part = std::chrono::duration<double>(since).count();
    part -= static_cast<double>(static_cast<long long>(part));
    if (part >= fraction && part < fraction + 0.05) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(Condition, TimedWaitWaitsItsFullTimeWhereverItStartsInTheSecond) {
  Mutex mutex;
  Condition condition(&mutex);
  for (double fraction : {0.9, 0.1, 0.5}) {
    alignToFraction(fraction);
    mutex.lock();
    auto start = Clock::now();
    bool woken = condition.timedWait(0.5f);
    double waited = secondsSince(start);
    mutex.unlock();
    EXPECT_FALSE(woken) << "started at " << fraction;
    EXPECT_GE(waited, 0.5) << "started at " << fraction;
    EXPECT_LT(waited, 1.5) << "started at " << fraction;
  }
}

TEST(Condition, NonPositiveTimesDoNotWait) {
  Mutex mutex;
  Condition condition(&mutex);
  for (float seconds : {0.0f, -1.0f, -1e30f}) {
    mutex.lock();
    auto start = Clock::now();
    EXPECT_FALSE(condition.timedWait(seconds));
    EXPECT_LT(secondsSince(start), 0.5);
    mutex.unlock();
  }
}

// A waiter that records whether it was woken and how long it took.
struct Waiter {
  Mutex mutex;
  Condition condition{&mutex};
  bool ready = false;
  bool woken = false;
  double waited = 0;

  void run(float seconds) {
    mutex.lock();
    ready = true;
    auto start = Clock::now();
    woken = seconds < 0 ? (condition.wait(), true) : condition.timedWait(seconds);
    waited = secondsSince(start);
    mutex.unlock();
  }
  void broadcastWhenWaiting() {
    for (int i = 0; i < 5000; ++i) {
      mutex.lock();
      bool waiting = ready;
      mutex.unlock();
      if (waiting) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The waiter releases the mutex only inside its wait, so taking it here
    // means it is waiting.
    mutex.lock();
    condition.broadcast();
    mutex.unlock();
  }
};

TEST(Condition, BroadcastEndsWaitsEarly) {
  // -1 stands for an untimed wait; 1e30 is far beyond any deadline.
  for (float seconds : {-1.0f, 30.0f, 1e30f}) {
    Waiter waiter;
    std::thread thread([&] { waiter.run(seconds); });
    waiter.broadcastWhenWaiting();
    thread.join();
    EXPECT_TRUE(waiter.woken) << seconds;
    EXPECT_LT(waiter.waited, 10.0) << seconds;
  }
}

}  // namespace

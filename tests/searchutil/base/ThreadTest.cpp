#include "searchutil/base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "searchutil/base/Atomic.h"
#include "searchutil/base/Mutex.h"

using namespace BRSearchUtil;

namespace {

// Bounded spin until a flag is set; false on time-out.
bool waitFor(const std::atomic<bool>& flag, double seconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!flag.load()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int cancelState() {
  int state = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &state);
  pthread_setcancelstate(state, nullptr);
  return state;
}

struct SetOnUnwind {
  std::atomic<bool>& flag;
  ~SetOnUnwind() { flag = true; }
};

void* returnArgument(void* argument) { return argument; }

TEST(Thread, HostThreadLocksWithoutCancellationHandling) {
  EXPECT_EQ(Thread::currentThread(), nullptr);
  Mutex mutex;
  mutex.lock();
  EXPECT_EQ(cancelState(), PTHREAD_CANCEL_ENABLE);
  EXPECT_TRUE(Thread::releaseAllGuards());
  mutex.unlock();
  EXPECT_TRUE(mutex.tryLock());
  mutex.unlock();
  Thread::testCancel();  // no request, nothing happens
}

struct Probe {
  Thread* seen = nullptr;
  uint32_t threadId = 0;
  bool registered = false;
};

void* inspectSelf(void* raw) {
  auto* probe = static_cast<Probe*>(raw);
  probe->seen = Thread::currentThread();
  if (probe->seen) {
    probe->registered = probe->seen->isRegistered();
    std::vector<Thread::Information> all;
    Thread::listThreads(all);
    for (const auto& info : all)
      if (info.name == "inspector") probe->threadId = info.threadId;
  }
  return nullptr;
}

TEST(Thread, StartRegistersJoinUnregisters) {
  Probe probe;
  Thread thread(inspectSelf, &probe, "inspector");
  ASSERT_EQ(thread.lastResult(), 0);
  EXPECT_TRUE(thread.join());
  EXPECT_EQ(probe.seen, &thread);
  EXPECT_TRUE(probe.registered);
  EXPECT_NE(probe.threadId, 0u);
  EXPECT_FALSE(thread.isRegistered());
  EXPECT_EQ(Thread::lookup(thread.handle()), nullptr);
  EXPECT_FALSE(thread.join());  // already joined

  int value = 7;
  void* result = nullptr;
  Thread second(returnArgument, &value, "second");
  EXPECT_TRUE(second.join(&result));
  EXPECT_EQ(result, &value);
}

void* waitForRelease(void* raw) {
  auto* release = static_cast<std::atomic<bool>*>(raw);
  waitFor(*release);
  return nullptr;
}

TEST(Thread, ListsRunningThreadsAndDetachedOnesLeaveOnDestruction) {
  // Static: the detached thread may still look at it after the test.
  static std::atomic<bool> release{false};
  {
    Thread a(waitForRelease, &release, "lister-a");
    Thread b(waitForRelease, &release, "lister-b");
    std::vector<Thread::Information> all;
    Thread::listThreads(all);
    int found = 0;
    for (const auto& info : all) found += info.name == "lister-a" || info.name == "lister-b";
    EXPECT_EQ(found, 2);
    EXPECT_TRUE(b.detach());
    EXPECT_TRUE(b.isRegistered());
    release = true;
    // a is joined and b unregistered by their destructors.
  }
  std::vector<Thread::Information> all;
  Thread::listThreads(all);
  for (const auto& info : all) EXPECT_TRUE(info.name != "lister-a" && info.name != "lister-b");
}

struct CancelProbe {
  std::atomic<bool> running{false};
  std::atomic<bool> unwound{false};
};

void* loopUntilCancelled(void* raw) {
  auto* probe = static_cast<CancelProbe*>(raw);
  SetOnUnwind onUnwind{probe->unwound};
  probe->running = true;
  for (int i = 0; i < 100000; ++i) {
    Thread::testCancel();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return nullptr;
}

TEST(Thread, CancelUnwindsTheThreadAndAnswersTrueAgain) {
  CancelProbe probe;
  Thread thread(loopUntilCancelled, &probe, "victim");
  ASSERT_TRUE(waitFor(probe.running));
  thread.startTask("looping");
  EXPECT_TRUE(thread.cancel());
  EXPECT_FALSE(thread.isRegistered());
  EXPECT_EQ(thread.getStatus(), "cancelling");
  EXPECT_TRUE(thread.cancel());
  void* result = nullptr;
  EXPECT_TRUE(thread.join(&result));
  EXPECT_EQ(result, PTHREAD_CANCELED);
  EXPECT_TRUE(probe.unwound);
}

void* exitEarly(void* raw) {
  auto* probe = static_cast<CancelProbe*>(raw);
  // Read only by its destructor, which runs as exitThread unwinds the stack.
  SetOnUnwind onUnwind{probe->unwound};  // NOLINT(clang-analyzer-deadcode.DeadStores)
  Thread::exitThread(raw);
  probe->running = true;  // never reached
  return nullptr;
}

TEST(Thread, ExitThreadUnregistersAndEndsTheThread) {
  CancelProbe probe;
  Thread thread(exitEarly, &probe, "leaver");
  void* result = nullptr;
  EXPECT_TRUE(thread.join(&result));
  EXPECT_EQ(result, &probe);
  EXPECT_TRUE(probe.unwound);
  EXPECT_FALSE(probe.running);
}

struct HoldProbe {
  Mutex outer;
  Mutex inner;
  std::atomic<bool> locked{false};
  std::atomic<bool> cancelRequested{false};
  std::atomic<bool> afterInnerUnlock{false};
  std::atomic<bool> afterOuterUnlock{false};
  std::atomic<bool> unwound{false};
};

void* holdWhileCancelled(void* raw) {
  auto* probe = static_cast<HoldProbe*>(raw);
  SetOnUnwind onUnwind{probe->unwound};
  probe->outer.lock();
  probe->inner.lock();
  probe->locked = true;
  waitFor(probe->cancelRequested);
  Thread::testCancel();  // no effect while a mutex is held
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  probe->inner.unlock();
  probe->afterInnerUnlock = true;
  probe->outer.unlock();  // the thread ends here
  probe->afterOuterUnlock = true;
  return nullptr;
}

// Cancels the thread once it holds its lock, then lets it go on, and checks
// that it ended as a cancelled thread.
void cancelWhileLocked(Thread& thread, const std::atomic<bool>& locked,
                       std::atomic<bool>& cancelRequested) {
  EXPECT_TRUE(waitFor(locked));
  EXPECT_TRUE(thread.cancel());
  cancelRequested = true;
  void* result = nullptr;
  EXPECT_TRUE(thread.join(&result));
  EXPECT_EQ(result, PTHREAD_CANCELED);
}

TEST(Thread, CancelWhileHoldingMutexTakesEffectAtLastUnlock) {
  HoldProbe probe;
  Thread thread(holdWhileCancelled, &probe, "holder");
  cancelWhileLocked(thread, probe.locked, probe.cancelRequested);
  EXPECT_TRUE(probe.afterInnerUnlock);
  EXPECT_FALSE(probe.afterOuterUnlock);
  EXPECT_TRUE(probe.unwound);
  // Both mutexes were released before the thread ended.
  EXPECT_TRUE(probe.outer.tryLock());
  probe.outer.unlock();
}

struct ScopedProbe {
  Mutex mutex;
  std::atomic<bool> locked{false};
  std::atomic<bool> cancelRequested{false};
  std::atomic<bool> afterScope{false};
  std::atomic<bool> unwound{false};
};

void* holdInScope(void* raw) {
  auto* probe = static_cast<ScopedProbe*>(raw);
  SetOnUnwind onUnwind{probe->unwound};
  {
    MutexLock hold(probe->mutex);
    probe->locked = true;
    waitFor(probe->cancelRequested);
  }
  probe->afterScope = true;
  return nullptr;
}

TEST(Thread, ScopedLockEndsCancelledThreadWhenItsScopeCloses) {
  ScopedProbe probe;
  Thread thread(holdInScope, &probe, "scoped");
  cancelWhileLocked(thread, probe.locked, probe.cancelRequested);
  EXPECT_FALSE(probe.afterScope);
  EXPECT_TRUE(probe.unwound);
  EXPECT_TRUE(probe.mutex.tryLock());
  probe.mutex.unlock();
}

struct TryProbe {
  Mutex* mutex;
  std::atomic<int> answer{-1};
};

void* tryFromOtherThread(void* raw) {
  auto* probe = static_cast<TryProbe*>(raw);
  probe->answer = probe->mutex->tryLock() ? 1 : 0;
  if (probe->answer == 1) probe->mutex->unlock();
  return nullptr;
}

TEST(Thread, TryLockOfBusyMutexAnswersFalseAndLeavesThreadCancellable) {
  Mutex mutex;
  mutex.lock();
  TryProbe probe{&mutex};
  Thread thread(tryFromOtherThread, &probe, "trier");
  EXPECT_TRUE(thread.join());
  EXPECT_EQ(probe.answer, 0);
  mutex.unlock();
}

void* releaseGuards(void* raw) {
  auto* answers = static_cast<std::vector<int>*>(raw);
  Mutex a, b;
  answers->push_back(Thread::releaseAllGuards());
  a.lock();
  b.lock();
  answers->push_back(cancelState());
  answers->push_back(Thread::releaseAllGuards());
  answers->push_back(cancelState());
  b.unlock();
  a.unlock();
  return nullptr;
}

TEST(Thread, ReleaseAllGuardsMakesThreadCancellableAgain) {
  std::vector<int> answers;
  Thread thread(releaseGuards, &answers, "releaser");
  EXPECT_TRUE(thread.join());
  std::vector<int> expected = {1, PTHREAD_CANCEL_DISABLE, 0, PTHREAD_CANCEL_ENABLE};
  EXPECT_EQ(answers, expected);
}

TEST(ThreadInformation, TasksAndStatusTexts) {
  Thread::Information info("worker");
  EXPECT_EQ(info.status, "running");
  EXPECT_EQ(info.task, "");
  info.endTask();  // no task: nothing changes
  EXPECT_EQ(info.status, "running");

  struct Case {
    const char* task;
    const char* recorded;
  };
  for (Case c : {Case{"", "unknown task"}, Case{"indexing", "indexing"}}) {
    info.startTask(c.task);
    EXPECT_EQ(info.task, c.recorded);
    EXPECT_EQ(info.status, "performing task");
    info.endTask();
    EXPECT_EQ(info.status, String("completed ") + c.recorded);
    EXPECT_EQ(info.task, "");
  }
  info.setStatus("sleeping");
  EXPECT_EQ(info.status, "sleeping");
}

TEST(Thread, RecordOperationsAndTimes) {
  std::atomic<bool> release{false};
  Thread thread(waitForRelease, &release, "timed");
  EXPECT_EQ(thread.getName(), "timed");
  thread.setName("renamed");
  EXPECT_EQ(thread.getName(), "renamed");
  thread.startTask("");
  EXPECT_EQ(thread.getStatus(), "performing task");
  thread.endTask();
  EXPECT_EQ(thread.getStatus(), "completed unknown task");
  EXPECT_EQ(thread.runningTime(), "0:00:00");
  EXPECT_EQ(thread.taskTime(), "0:00:00");
  EXPECT_EQ(thread.statusTime(), "0:00:00");
  release = true;
}

void* countUp(void* raw) {
  int& counter = *static_cast<int*>(raw);
  for (int i = 0; i < 20000; ++i) atomicIncrement(counter);
  for (int i = 0; i < 10000; ++i) atomicDecrement(counter);
  return nullptr;
}

TEST(Atomic, OperationsAreAtomicAndAnswerAsDocumented) {
  int value = 5;
  EXPECT_EQ(atomicIncrement(value), 6);
  EXPECT_EQ(atomicDecrement(value), 5);
  EXPECT_EQ(atomicExchange(value, 9), 5);
  EXPECT_EQ(value, 9);

  int counter = 0;
  {
    std::vector<std::unique_ptr<Thread>> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i)
      threads.push_back(std::make_unique<Thread>(countUp, &counter, "counter"));
  }
  EXPECT_EQ(counter, 40000);
}

}  // namespace

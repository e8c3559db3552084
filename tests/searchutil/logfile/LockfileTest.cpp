/*
 * Checks that MutexLockfile shuts out a second process, gives up after its timeout, and treats the
 * lock of a dead process as free even though its file remains. Holder forks the competing process,
 * and two pipes keep both sides in step: the child reports that it has the lock, then stays alive
 * until the test tells it to end or kills it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "searchutil/base/Timer.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/logfile/Lockfile.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

// Runs body in a forked child that reports over a pipe; the child waits for
// one byte before it ends.
struct Holder {
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;

  template <typename Body>
  explicit Holder(Body body) {
    int down[2];
    int up[2];
    // Without pipes pid and the descriptors stay -1, and ready() then answers false.
    if (::pipe(down) != 0 || ::pipe(up) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      // The result of body goes to the parent as one letter, so ready() returns only once the lock
      // has been taken or refused.
      char c = body() ? 'y' : 'n';
      if (::write(up[1], &c, 1) != 1) _exit(2);
      if (::read(down[0], &c, 1) < 0) _exit(2);
      // _exit skips static destructors and exit handlers, so the child neither releases the lock
      // by itself nor runs the test program's cleanup.
      _exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    toChild = down[1];
    fromChild = up[0];
  }
  bool ready() {
    char c = 0;
    return ::read(fromChild, &c, 1) == 1 && c == 'y';
  }
  // Called only after ready() succeeded, so pid names a real child. It reaps the child, as kill()
  // does, so a Holder needs just one of the two.
  void finish() {
    char c = 'x';
    if (::write(toChild, &c, 1) != 1) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  void kill() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  ~Holder() {
    ::close(toChild);
    ::close(fromChild);
  }
};

TEST(LockfileTest, OwnerRecordNamesTheHolder) {
  testsupport::TempDir dir;
  String path(dir.file("cluster.lock").c_str());
  MutexLockfile lock(path, "node7", 1.0);
  ASSERT_EQ(lock.acquire(0), OK);
  EXPECT_EQ(fileSize(path), 13);
  unsigned pid = 0;
  String name;
  ASSERT_TRUE(lock.readOwner(pid, name));
  EXPECT_EQ(pid, static_cast<unsigned>(::getpid()));
  EXPECT_EQ(name, "node7");
  EXPECT_EQ(lock.tryAcquire(), 1);  // does not nest
  lock.release();
  EXPECT_FALSE(fileExists(path));
  // release() removed the file, so there is no owner left to read.
  EXPECT_FALSE(lock.readOwner(pid, name));
}

TEST(LockfileTest, SecondProcessWaitsForTheFirstAndTimesOut) {
  testsupport::TempDir dir;
  String path(dir.file("cluster.lock").c_str());
  Holder holder([&] {
    // Static, so that the lock outlives this function and is held until the child ends.
    static MutexLockfile lock(path, "holder", 1.0);
    return lock.acquire(5) == OK;
  });
  ASSERT_TRUE(holder.ready());

  MutexLockfile mine(path, "waiter", 1.0);
  CountdownTimer clock(-1);
  EXPECT_EQ(mine.acquire(0.5), EC_LOCK_ERROR);
  // A little under the 0.5 asked for, to allow for the clock; the upper bound shows that the
  // timeout is kept.
  EXPECT_GE(clock.elapsed(), 0.45);
  EXPECT_LT(clock.elapsed(), 3.0);

  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder.finish();  // the holder ends; its lock goes with it
  });
  // EXPECT, not ASSERT: leaving here would destroy a thread that has not been joined and end the
  // process.
  EXPECT_EQ(mine.acquire(10), OK);
  releaser.join();
  unsigned pid = 0;
  String name;
  ASSERT_TRUE(mine.readOwner(pid, name));
  EXPECT_EQ(name, "waiter");
  mine.release();
}

TEST(LockfileTest, DeadHoldersFileHoldsNoLock) {
  testsupport::TempDir dir;
  String path(dir.file("cluster.lock").c_str());
  Holder holder([&] {
    static MutexLockfile lock(path, "doomed", 1.0);
    return lock.acquire(5) == OK;
  });
  ASSERT_TRUE(holder.ready());
  holder.kill();
  EXPECT_TRUE(fileExists(path));
  MutexLockfile next(path, "next", 1.0);
  CountdownTimer clock(-1);
  EXPECT_EQ(next.acquire(5), OK);
  // Far below the 5 seconds allowed: the leftover file must not cause any waiting.
  EXPECT_LT(clock.elapsed(), 1.0);
  next.release();
}

}  // namespace
}  // namespace BRSearchUtil

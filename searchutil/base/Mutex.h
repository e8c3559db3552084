#pragma once

#include <pthread.h>

namespace BRSearchUtil {

// A non-recursive mutex that also shields the threads started by Thread from
// cancellation while they hold it.
//
// For a thread started by Thread, lock() is a cancellation point; from then on
// until the thread has released its last Mutex it cannot be cancelled, and a
// cancellation requested meanwhile takes effect at that last unlock(). Threads
// of the host (not started by Thread) lock and unlock with no cancellation
// handling at all.
//
// Because lock() and unlock() may unwind the stack of a cancelled thread, a
// destructor (noexcept by default) that locks must first block cancellation
// (CancellationBlock in Thread.h). Lock results are not reported: a failing
// lock call on a valid mutex is a programming error.
class Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Entering always gives a cancellation point, whatever testCancel says.
  void lock(bool testCancel = true);
  // False when the mutex is busy; then, with testCancel, the caller gets the
  // cancellation point that its unlock would have given.
  bool tryLock(bool testCancel = true);
  // testCancel = false releases without a cancellation point, for unlocks
  // during stack unwinding.
  void unlock(bool testCancel = true);

  // For Condition, which waits with this mutex.
  pthread_mutex_t* native() { return &mutex_; }

 private:
  pthread_mutex_t mutex_;
};

// Holds a Mutex for a scope. Its destructor may be a cancellation point (it
// is not noexcept); during unwinding by an exception it unlocks quietly.
class MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
  ~MutexLock() noexcept(false);
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace BRSearchUtil

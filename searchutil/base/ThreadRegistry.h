#pragma once

#include <pthread.h>

#include <map>
#include <vector>

#include "searchutil/base/Thread.h"

namespace BRSearchUtil {

// The process-wide map from thread handle to the Thread that started it.
//
// It is made on first use and never destroyed, so threads that still run
// while the process exits find it intact. Its read/write lock is the
// innermost lock of the library: nothing else is locked while it is held,
// and it is a plain lock, not a guarded Mutex. The records of registered
// threads are read and changed under it too (lockRead / lockWrite). It is
// made when the library is loaded; a process that cannot make it ends there.
class ThreadRegistry {
 public:
  static ThreadRegistry& instance() noexcept;

  bool contains(pthread_t handle);
  Thread* lookup(pthread_t handle);
  // alreadyLocked: the caller holds the write lock.
  void add(pthread_t handle, Thread* thread, bool alreadyLocked);
  void remove(pthread_t handle);
  void list(std::vector<Thread::Information>& out);
  // Records the kernel's id of a registered thread; nothing for others.
  void setThreadId(pthread_t handle, uint32_t id);

  void lockRead() { pthread_rwlock_rdlock(&lock_); }
  void lockWrite() { pthread_rwlock_wrlock(&lock_); }
  void unlock() { pthread_rwlock_unlock(&lock_); }

  // Holds the lock for a scope.
  class Reading {
   public:
    explicit Reading(ThreadRegistry& r) : registry_(r) { registry_.lockRead(); }
    ~Reading() { registry_.unlock(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    ThreadRegistry& registry_;
  };
  class Writing {
   public:
    explicit Writing(ThreadRegistry& r) : registry_(r) { registry_.lockWrite(); }
    ~Writing() { registry_.unlock(); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

   private:
    ThreadRegistry& registry_;
  };

 private:
  ThreadRegistry() = default;

  pthread_rwlock_t lock_ = PTHREAD_RWLOCK_INITIALIZER;
  std::map<pthread_t, Thread*> threads_;
};

}  // namespace BRSearchUtil

#pragma once

#include <pthread.h>

namespace BRSearchUtil {

// A read/write lock with default attributes. Unlike Mutex it does not shield
// a thread from cancellation. Lock results are not reported.
class RWLock {
 public:
  RWLock() { pthread_rwlock_init(&lock_, nullptr); }
  ~RWLock() { pthread_rwlock_destroy(&lock_); }
  RWLock(const RWLock&) = delete;
  RWLock& operator=(const RWLock&) = delete;

  void readLock() { pthread_rwlock_rdlock(&lock_); }
  void readUnlock() { pthread_rwlock_unlock(&lock_); }
  void writeLock() { pthread_rwlock_wrlock(&lock_); }
  void writeUnlock() { pthread_rwlock_unlock(&lock_); }

 private:
  pthread_rwlock_t lock_;
};

// Hold an RWLock for reading or writing for a scope.
class ReadLock {
 public:
  explicit ReadLock(RWLock& lock) : lock_(lock) { lock_.readLock(); }
  ~ReadLock() { lock_.readUnlock(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  RWLock& lock_;
};

class WriteLock {
 public:
  explicit WriteLock(RWLock& lock) : lock_(lock) { lock_.writeLock(); }
  ~WriteLock() { lock_.writeUnlock(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  RWLock& lock_;
};

}  // namespace BRSearchUtil

#include "searchutil/base/Mutex.h"

#include <exception>

#include "searchutil/base/Thread.h"

namespace BRSearchUtil {

Mutex::Mutex() { pthread_mutex_init(&mutex_, nullptr); }

Mutex::~Mutex() { pthread_mutex_destroy(&mutex_); }

void Mutex::lock(bool) {
  Thread::enterGuard();
  pthread_mutex_lock(&mutex_);
}

bool Mutex::tryLock(bool testCancel) {
  Thread::enterGuard();
  if (pthread_mutex_trylock(&mutex_) == 0) return true;
  Thread::leaveGuard(testCancel);
  return false;
}

void Mutex::unlock(bool testCancel) {
  pthread_mutex_unlock(&mutex_);
  Thread::leaveGuard(testCancel);
}

MutexLock::~MutexLock() noexcept(false) { mutex_.unlock(std::uncaught_exceptions() == 0); }

}  // namespace BRSearchUtil

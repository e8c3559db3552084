#include "searchutil/base/ThreadRegistry.h"

#include <new>

namespace BRSearchUtil {

namespace {

// Made when the library is loaded, before any thread of ours can exist.
[[maybe_unused]] ThreadRegistry& registryAtLoad = ThreadRegistry::instance();

}  // namespace

ThreadRegistry& ThreadRegistry::instance() noexcept {
  // Built in place and never destroyed: a thread may still use it at exit.
  alignas(ThreadRegistry) static unsigned char storage[sizeof(ThreadRegistry)];
  static ThreadRegistry* registry = ::new (storage) ThreadRegistry();
  return *registry;
}

bool ThreadRegistry::contains(pthread_t handle) {
  Reading reading(*this);
  return threads_.count(handle) != 0;
}

Thread* ThreadRegistry::lookup(pthread_t handle) {
  Reading reading(*this);
  auto found = threads_.find(handle);
  return found == threads_.end() ? nullptr : found->second;
}

void ThreadRegistry::add(pthread_t handle, Thread* thread, bool alreadyLocked) {
  if (alreadyLocked) {
    threads_[handle] = thread;
    return;
  }
  Writing writing(*this);
  threads_[handle] = thread;
}

void ThreadRegistry::remove(pthread_t handle) {
  Writing writing(*this);
  threads_.erase(handle);
}

void ThreadRegistry::setThreadId(pthread_t handle, uint32_t id) {
  Writing writing(*this);
  auto found = threads_.find(handle);
  if (found != threads_.end()) found->second->information_.threadId = id;
}

void ThreadRegistry::list(std::vector<Thread::Information>& out) {
  Reading reading(*this);
  for (const auto& [handle, thread] : threads_) out.push_back(thread->information_);
}

}  // namespace BRSearchUtil

/*
 * Keeps one process-wide stack of collectors, tagged by thread, and routes a message to the newest
 * one of the calling thread that is not flushing. The mutex guards the stack and the flushing_
 * marks; it is released while held messages are logged again, because logging can lead back into
 * collect().
 */
#include "searchutil/log/ErrorCollector.h"

#include <algorithm>
#include <new>
#include <utility>

#include "searchutil/base/Mutex.h"
#include "searchutil/base/Thread.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

// The collectors of all threads, newest last. Never destroyed.
struct CollectorStack {
  Mutex mutex;
  std::vector<std::pair<pthread_t, ErrorCollector*>> entries;

  static CollectorStack& instance() {
    // Built in static storage by placement new, so no destructor runs at exit and collectors that
    // outlive other statics still find the stack.
    alignas(CollectorStack) static unsigned char storage[sizeof(CollectorStack)];
    static CollectorStack* stack = ::new (storage) CollectorStack();
    return *stack;
  }
};

}  // namespace

ErrorCollector::ErrorCollector() : owner_(pthread_self()) {
  CollectorStack& stack = CollectorStack::instance();
  MutexLock hold(stack.mutex);
  stack.entries.emplace_back(owner_, this);
}

ErrorCollector::~ErrorCollector() {
  // A cancellation that unwound out of this destructor, which is noexcept, would end the process.
  CancellationBlock block;
  flush();
  CollectorStack& stack = CollectorStack::instance();
  MutexLock hold(stack.mutex);
  auto& entries = stack.entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [this](const auto& entry) { return entry.second == this; }),
                entries.end());
}

void ErrorCollector::add(const String& message) { messages_.push_back(message); }

// While flushing, the collector steps aside (keeping its place on the stack),
// so the errors it logs pass to the next older collector.
void ErrorCollector::flush() {
  CancellationBlock block;
  CollectorStack& stack = CollectorStack::instance();
  {
    MutexLock hold(stack.mutex);
    flushing_ = true;
  }
  // Taken out first, so that the loop walks a list of its own while messages_ is empty again.
  std::vector<String> held = std::move(messages_);
  messages_.clear();
  for (const String& message : held) Logger::log(3, message, __FILE__, __LINE__, "Error");
  MutexLock hold(stack.mutex);
  flushing_ = false;
}

bool ErrorCollector::collect(const String& message) {
  CollectorStack& stack = CollectorStack::instance();
  pthread_t self = pthread_self();
  MutexLock hold(stack.mutex);
  // Newest first. With A and then B on one thread, a message goes to B; while B flushes, it goes
  // to A.
  for (auto entry = stack.entries.rbegin(); entry != stack.entries.rend(); ++entry) {
    if (pthread_equal(entry->first, self) && !entry->second->flushing_) {
      entry->second->add(message);
      return true;
    }
  }
  return false;
}

}  // namespace BRSearchUtil

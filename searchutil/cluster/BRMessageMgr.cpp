/*
 * Hands messages from the threads that receive them to the threads that wait for certain types.
 * enqueueAsIncomingMsg appends under the mutex and wakes the waiters; dequeue scans from the
 * front, and sleeps on the condition when nothing fits. clearQueue empties the queue and sets or
 * lifts the shutdown flag, which both other sides check under the same mutex. The single shared
 * instance sits in a holder with a mutex of its own.
 */
#include "searchutil/cluster/BRMessageMgr.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unique_ptr<BRMessageMgr>& instanceHolder() {
  static std::unique_ptr<BRMessageMgr> holder;
  return holder;
}
}  // namespace

BRMessageMgr* BRMessageMgr::instance() {
  std::lock_guard guard(instanceMutex());
  if (!instanceHolder()) instanceHolder() = std::make_unique<BRMessageMgr>();
  return instanceHolder().get();
}

BRMessageMgr* BRMessageMgr::existingInstance() {
  std::lock_guard guard(instanceMutex());
  return instanceHolder().get();
}

// The instance leaves the holder before its queue is cleared, so instanceMutex is not held while
// messages are torn down, and a later instance() call makes a fresh queue.
void BRMessageMgr::deleteInstance() {
  std::unique_ptr<BRMessageMgr> doomed;
  {
    std::lock_guard guard(instanceMutex());
    doomed = std::move(instanceHolder());
  }
  if (doomed) doomed->clearQueue(true);
}

BRMessageMgr::BRMessageMgr() { queue.reserve(20); }

BRMessageMgr::~BRMessageMgr() = default;

void BRMessageMgr::note(const char* text) const {
  Logger::log(0, text, __FILE__, __LINE__, getComponentName(), nullptr);
}

// Only the byte order varies: the word is 0x50000010 on a little-endian machine and 0x60000010
// otherwise.
uint32_t BRMessageMgr::getArchitectureWord() {
  constexpr uint32_t order = std::endian::native == std::endian::little ? 0x10000000u : 0x20000000u;
  return 0x40000000u | 0x10u | order;
}

bool BRMessageMgr::enqueueAsIncomingMsg(std::unique_ptr<BRMsg>& msg) {
  if (!msg) {
    note("enqueueAsIncomingMsg passed NULL message pointer!");
    return false;
  }
  if (msg->getState() == BRMsg::MSG_ERROR) {
    note("enqueueAsIncomingMsg message in MSG_ERROR -- not queueing!");
    return false;
  }
  if (msg->getType() == BRMsg::MSG_TYPE_UNKNOWN) {
    note("enqueueAsIncomingMsg called for message of unknown type");
    return false;
  }
  {
    std::lock_guard guard(mutex);
    if (shuttingDown) return false;
    if (queue.size() >= MAX_QUEUED) {
      note("Message queue full, rejecting message");
      return false;
    }
    queue.push_back(std::move(msg));
  }
  // Waiters may want different types, so waking just one could pick a thread that has no use for
  // this message.
  condition.notify_all();
  return true;
}

ErrorCode BRMessageMgr::dequeue(const std::vector<uint32_t>& types, std::unique_ptr<BRMsg>& out,
                                CountdownTimer& timer) {
  // A message that out still holds is deleted here, even when the call then fails.
  out.reset();
  if (types.empty()) return ERROR;
  std::unique_lock guard(mutex);
  for (;;) {
    // Checked before the scan: once shutdown is set, messages still queued are not handed out.
    if (shuttingDown) return EC_SHUTTING_DOWN;
    auto found = std::find_if(queue.begin(), queue.end(), [&](const std::unique_ptr<BRMsg>& m) {
      return std::find(types.begin(), types.end(), m->getType()) != types.end();
    });
    if (found != queue.end()) {
      out = std::move(*found);
      queue.erase(found);
      return OK;
    }
    // Tested after the scan, so a wait of 0 seconds can still take a message that is already
    // there.
    if (timer.expired()) return EC_MESSAGE_QUEUE_TIMEOUT;
    // Worked out anew each round, so wake-ups for other types do not lengthen the total wait.
    auto wait = std::chrono::duration<double>(timer.remaining());
    if (condition.wait_for(guard, wait) == std::cv_status::timeout && timer.expired()) {
      // One more scan below catches a message that came with the time-out.
      if (!shuttingDown &&
          std::none_of(queue.begin(), queue.end(), [&](const std::unique_ptr<BRMsg>& m) {
            return std::find(types.begin(), types.end(), m->getType()) != types.end();
          })) {
        return EC_MESSAGE_QUEUE_TIMEOUT;
      }
    }
  }
}

ErrorCode BRMessageMgr::dequeue(const std::vector<uint32_t>& types, std::unique_ptr<BRMsg>& out,
                                int seconds) {
  // CountdownTimer would turn a negative time into 2147483 seconds; passing this positive number
  // gives the far longer wait of about 68 years.
  CountdownTimer timer(seconds < 0 ? 2147483647.0 : seconds);
  return dequeue(types, out, timer);
}

ErrorCode BRMessageMgr::dequeue(uint32_t type, std::unique_ptr<BRMsg>& out, int seconds) {
  return dequeue(std::vector<uint32_t>{type}, out, seconds);
}

void BRMessageMgr::clearQueue(bool closing) {
  std::vector<std::unique_ptr<BRMsg>> old;
  {
    std::lock_guard guard(mutex);
    shuttingDown = closing;
    note("BRMessageMgr::clearQueue clearing message queue...");
    // The messages are moved out under the mutex but deleted after it is released, since setState
    // also calls into the sockets and their manager.
    old.swap(queue);
    note("BRMessageMgr::clearQueue queue cleared -- broadcasting");
  }
  condition.notify_all();
  note("BRMessageMgr::clearQueue deleting old messages");
  while (!old.empty()) {
    old.back()->setState(BRMsg::MSG_ERROR);
    old.pop_back();
  }
}

size_t BRMessageMgr::size() const {
  std::lock_guard guard(mutex);
  return queue.size();
}

}  // namespace BRSearchUtil

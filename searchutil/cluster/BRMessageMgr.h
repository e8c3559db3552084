#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Timer.h"
#include "searchutil/cluster/BRMsg.h"

namespace BRSearchUtil {

// The process-wide queue of messages that arrived without a waiting sender,
// in arrival order, until a consumer takes one of the types it waits for.
// The queue owns what it holds; a message taken out belongs to the taker.
// Thread-safe: one mutex and one condition; enqueueing and clearing wake all
// waiters.
class BRMessageMgr {
 public:
  static constexpr size_t MAX_QUEUED = 100;

  static BRMessageMgr* instance();
  // The queue if one was made; never makes it.
  static BRMessageMgr* existingInstance();
  static void deleteInstance();

  BRMessageMgr();
  virtual ~BRMessageMgr();
  BRMessageMgr(const BRMessageMgr&) = delete;
  BRMessageMgr& operator=(const BRMessageMgr&) = delete;

  virtual String getComponentName() const { return "MessageManager"; }

  // Takes the message over and answers true, or refuses it (leaving it with
  // the caller) and answers false.
  bool enqueueAsIncomingMsg(std::unique_ptr<BRMsg>& msg);
  // OK with the oldest message of one of the types; 1 for no types,
  // EC_SHUTTING_DOWN, or EC_MESSAGE_QUEUE_TIMEOUT when the timer runs out.
  ErrorCode dequeue(const std::vector<uint32_t>& types, std::unique_ptr<BRMsg>& out,
                    CountdownTimer& timer);
  // A negative number of seconds waits without a practical limit.
  ErrorCode dequeue(const std::vector<uint32_t>& types, std::unique_ptr<BRMsg>& out, int seconds);
  ErrorCode dequeue(uint32_t type, std::unique_ptr<BRMsg>& out, int seconds);
  void clearQueue(bool shuttingDown);
  size_t size() const;

  static uint32_t getArchitectureWord();

 private:
  void note(const char* text) const;

  std::vector<std::unique_ptr<BRMsg>> queue;
  mutable std::mutex mutex;
  std::condition_variable condition;
  bool shuttingDown = false;
};

}  // namespace BRSearchUtil

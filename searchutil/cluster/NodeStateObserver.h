#pragma once

#include <atomic>

#include "searchutil/cluster/BRNode.h"

namespace BRSearchUtil {

// Whoever must hear when a node record's reported state changes (the socket
// manager drops a node's sockets when it goes offline).
//
// The party that owns such an observer installs an accessor once, typically at
// start-up; BRNode::updateHeartbeat calls it for every state change and tells
// the observer it answers. The accessor may create its observer on first use
// and answer null when it cannot; that change is then told to nobody. With no
// accessor installed nothing is told. install() and current() may be called
// from any thread; the accessor and the observer must be thread-safe.
class NodeStateObserver {
 public:
  using Accessor = NodeStateObserver* (*)();

  virtual ~NodeStateObserver() = default;

  // Called before the record stores newState, which may lie outside the
  // known states (an unknown state text gives -1).
  virtual void nodeStateChanged(BRNode* node, BRNode::NodeState oldState,
                                BRNode::NodeState newState) = 0;

  // Installs (or, with null, removes) the accessor.
  static void install(Accessor accessor) { accessor_.store(accessor); }
  // The observer to tell now, or null.
  static NodeStateObserver* current() {
    Accessor accessor = accessor_.load();
    return accessor != nullptr ? accessor() : nullptr;
  }

 private:
  static inline std::atomic<Accessor> accessor_{nullptr};
};

}  // namespace BRSearchUtil

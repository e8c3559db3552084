#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace node {

// What a node says about itself. Thread-safe; the state changes only by
// setnodestatus and lasts until the node stops.
class NodeState {
 public:
  enum State { OFFLINE, STANDBY, RECOVER, READONLY, STALL, RUN };

  // The state of a name, or -1 for a name that is no node state.
  static int fromName(const std::string& name);
  static const char* name(int state);

  int state() const { return state_; }
  void setState(int state) { state_ = state; }
  bool answersQueries() const { return state_ == RUN || state_ == READONLY; }
  bool acceptsChanges() const { return state_ == RUN; }

  std::atomic<int> connections{0};
  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

 private:
  std::atomic<int> state_{RUN};
};

}  // namespace node

#pragma once

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LocalNode.h"

namespace soak {

// Three search nodes on one data folder, each naming the others, and a
// thread that kills a running node with SIGKILL and restarts a dead one on
// its old port, at random, never leaving fewer than one alive.
//
// start() brings every node up (false, with the reason in error(), when one
// does not listen); unleash() starts the killing; calm() stops it and brings
// every node back up. The object signals only the children it started, and
// its destructor stops them. One thread drives the object; the killing
// thread alone touches the nodes between unleash() and calm().
class NodeChaos {
 public:
  NodeChaos(const std::string& program, const std::string& dataFolder,
            const testsupport::NodeSecret& secret);
  ~NodeChaos();
  NodeChaos(const NodeChaos&) = delete;
  NodeChaos& operator=(const NodeChaos&) = delete;

  static constexpr int NODES = 3;

  bool start();
  void unleash(int periodMilliseconds);
  bool calm();

  std::vector<int> ports() const;
  int kills() const { return kills_; }
  int restarts() const { return restarts_; }
  const std::string& error() const { return error_; }

 private:
  void loop(int periodMilliseconds);
  void step();
  int running() const;
  bool revive(testsupport::LocalNode& node);

  std::vector<std::unique_ptr<testsupport::LocalNode>> nodes_;
  std::vector<int> ports_;
  std::mt19937 random_{std::random_device{}()};
  std::atomic<bool> stopping_{false};
  std::thread killer_;
  int kills_ = 0;
  int restarts_ = 0;
  std::string error_;
};

}  // namespace soak

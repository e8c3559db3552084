/*
 * Runs a fixed group of node processes and disturbs them from a background thread. The constructor
 * picks the ports, start() launches the nodes, and unleash() starts the thread in which loop()
 * calls step() after each random pause. calm() sets stopping_ and joins that thread before it
 * touches the nodes itself, which is why the nodes, the counters and the error text need no lock.
 */
#include "tests/soak/NodeChaos.h"

#include <chrono>

namespace soak {

using testsupport::LocalNode;

NodeChaos::NodeChaos(const std::string& program, const std::string& dataFolder,
                     const testsupport::NodeSecret& secret) {
  for (int i = 0; i < NODES; ++i) {
    nodes_.push_back(std::make_unique<LocalNode>(program, dataFolder, secret));
    ports_.push_back(LocalNode::freePort());
  }
}

NodeChaos::~NodeChaos() {
  stopping_ = true;
  // Destroying a std::thread that is still joinable ends the program, so the join must come before
  // the members go.
  if (killer_.joinable()) killer_.join();
}

std::vector<int> NodeChaos::ports() const { return ports_; }

bool NodeChaos::start() {
  for (int i = 0; i < NODES; ++i) {
    std::vector<std::string> peers;
    // The ports were chosen in the constructor, so node 0 can name nodes 1 and 2 before they run.
    for (int j = 0; j < NODES; ++j)
      if (j != i) peers.push_back(std::string(LocalNode::host()) + ":" + std::to_string(ports_[j]));
    if (!nodes_[i]->start(ports_[i], peers)) {
      error_ = "node " + std::to_string(i) + " did not start: " + nodes_[i]->error();
      return false;
    }
  }
  return true;
}

void NodeChaos::unleash(int periodMilliseconds) {
  stopping_ = false;
  // Needs calm() between two calls: assigning to a thread that is still joinable terminates the
  // program.
  killer_ = std::thread([this, periodMilliseconds] { loop(periodMilliseconds); });
}

bool NodeChaos::calm() {
  stopping_ = true;
  if (killer_.joinable()) killer_.join();
  for (auto& node : nodes_)
    if (!node->running() && !revive(*node)) return false;
  return true;
}

void NodeChaos::loop(int periodMilliseconds) {
  // A period of 1500 gives pauses from 750 to 2250 ms.
  std::uniform_int_distribution<int> pause(periodMilliseconds / 2, periodMilliseconds * 3 / 2);
  while (!stopping_) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause(random_));
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!stopping_) step();
  }
}

// Kills when two or more run and the coin says so, or when all run;
// otherwise brings one dead node back.
void NodeChaos::step() {
  const int alive = running();
  const bool kill = alive == NODES || (alive > 1 && std::bernoulli_distribution(0.5)(random_));
  std::vector<LocalNode*> candidates;
  for (auto& node : nodes_)
    if (node->running() == kill) candidates.push_back(node.get());
  if (candidates.empty()) return;
  LocalNode& chosen =
      *candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random_)];
  if (kill) {
    chosen.kill();
    ++kills_;
  } else {
    // The result is ignored: a node that stays dead is a candidate again in a later step, and
    // calm() tries it once more.
    revive(chosen);
  }
}

int NodeChaos::running() const {
  int count = 0;
  for (const auto& node : nodes_) count += node->running() ? 1 : 0;
  return count;
}

// The old port may still be held for a moment after a kill; try a few times.
bool NodeChaos::revive(LocalNode& node) {
  // Twenty attempts with 250 ms after each add up to 5 s of waiting, besides the time the starts
  // take.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (node.restart()) {
      ++restarts_;
      return true;
    }
    error_ = node.error();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

}  // namespace soak

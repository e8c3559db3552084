#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// The word and key that a node and its clients share: six letters and eight
// characters, fresh for every test so that no test talks to another's node.
struct NodeSecret {
  std::string word;
  std::string key;
  static NodeSecret random();
};

// The search node as a child process of the test, serving a data folder on
// 127.0.0.1. start spawns it with the secret in its environment (the test's
// own environment is left alone) and waits, within the deadline, for the
// line that announces its port; it answers false, with the node's output in
// error(), when the node does not get ready. stop sends SIGTERM and reaps the
// child, kill ends it at once; the destructor stops a node still running.
// Only the child this object started is ever signalled. One thread.
class LocalNode {
 public:
  LocalNode(std::string program, std::string dataFolder, NodeSecret secret);
  ~LocalNode();
  LocalNode(const LocalNode&) = delete;
  LocalNode& operator=(const LocalNode&) = delete;

  // Port 0 lets the node pick one; the peers are HOST:PORT of other nodes.
  bool start(int port = 0, const std::vector<std::string>& peers = {}, int milliseconds = 20000);
  // The exit status, or -1 when the node had to be killed after the time.
  int stop(int milliseconds = 10000);
  void kill();
  // Stops the node and starts it again on the same ports.
  bool restart();

  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  int exchangePort() const { return exchangePort_; }
  const NodeSecret& secret() const { return secret_; }
  const std::string& error() const { return error_; }
  static const char* host() { return "127.0.0.1"; }

  // A port that was free a moment ago, for nodes that must name each other
  // before either runs.
  static int freePort();

 private:
  bool spawn(const std::vector<std::string>& arguments);
  bool waitUntilListening(int milliseconds);
  int reap(int milliseconds);
  void closeOutput();

  std::string program_;
  std::string dataFolder_;
  NodeSecret secret_;
  std::vector<std::string> peers_;
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  int exchangePort_ = 0;
  std::string seen_;
  std::string error_;
};

}  // namespace testsupport

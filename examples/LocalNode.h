#pragma once

#include <sys/types.h>

#include <string>

namespace examples {

// A search node of our own for one run: the search-node program started on a
// fresh temporary data folder, as a child of this process. The constructor
// returns once the node listens (it throws std::runtime_error when the program
// cannot start or says nothing within the deadline); the destructor stops it
// with SIGTERM, reaps it and removes the data folder.
//
// The node takes its handshake word and request key from this process's
// environment, so set them before constructing it. One thread owns the object.
class LocalNode {
 public:
  explicit LocalNode(const std::string& program);
  ~LocalNode();
  LocalNode(const LocalNode&) = delete;
  LocalNode& operator=(const LocalNode&) = delete;

  int port() const { return port_; }

 private:
  void start(const std::string& program);
  int waitForPort();
  void stop();

  std::string dataFolder_;
  pid_t pid_ = -1;
  int output_ = -1;  // read end of the node's standard output
  int port_ = 0;
};

}  // namespace examples

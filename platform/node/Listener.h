#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "platform/node/Socket.h"

namespace node {

// Accepts connections on a loopback port and serves each on a thread of its
// own, at most maxConnections at a time; a connection beyond that is handed
// to the overflow handler on the accepting thread. open() binds the port and
// throws std::system_error when it cannot; start() begins to accept. stop() (also called by
// the destructor) wakes every waiting read and joins every thread, so a
// handler must return soon after its connection's reads fail.
class Listener {
 public:
  using Handler = std::function<void(Connection&)>;

  Listener(Handler handler, Handler overflow, std::size_t maxConnections,
           std::chrono::milliseconds idleTimeout);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  void open(int port);
  void start();
  void stop();
  int port() const { return port_; }

 private:
  struct Worker {
    std::thread thread;
    Connection* connection = nullptr;
    bool done = false;
  };

  void acceptLoop();
  void serve(Worker& worker, Descriptor socket);
  void reapFinished();

  Handler handler_;
  Handler overflow_;
  std::size_t maxConnections_;
  std::chrono::milliseconds idleTimeout_;
  Descriptor listening_;
  Descriptor wakeRead_;
  Descriptor wakeWrite_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace node

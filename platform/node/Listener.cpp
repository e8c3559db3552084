/*
 * Accepts connections on one thread and serves each on a worker thread. The calls go open(),
 * start(), stop(), and stopping is final because stopping_ is never cleared. A pipe wakes the
 * accepting thread out of its unlimited poll. mutex_ guards the worker list and each worker's
 * connection pointer and done flag.
 */
#include "platform/node/Listener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <system_error>

namespace node {

Listener::Listener(Handler handler, Handler overflow, std::size_t maxConnections,
                   std::chrono::milliseconds idleTimeout)
    : handler_(std::move(handler)),
      overflow_(std::move(overflow)),
      maxConnections_(maxConnections),
      idleTimeout_(idleTimeout) {}

Listener::~Listener() { stop(); }

void Listener::open(int port) {
  listening_ = listenOnLoopback(port, port_);
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  wakeRead_ = Descriptor(pipeEnds[0]);
  wakeWrite_ = Descriptor(pipeEnds[1]);
}

void Listener::start() {
  acceptor_ = std::thread([this] { acceptLoop(); });
}

void Listener::stop() {
  // A second call, such as the destructor's after an explicit stop(), returns here.
  if (stopping_.exchange(true)) return;
  if (wakeWrite_.valid()) {
    char byte = 1;
    ssize_t ignored = ::write(wakeWrite_.get(), &byte, 1);
    (void)ignored;
  }
  // Once the acceptor has ended, no worker can be added or reaped, so the list can be walked below
  // without the lock. Joining under the lock would deadlock, since each worker takes it to finish.
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Worker& worker : workers_)
      if (worker.connection != nullptr) worker.connection->interrupt();
  }
  for (Worker& worker : workers_)
    if (worker.thread.joinable()) worker.thread.join();
  workers_.clear();
}

void Listener::acceptLoop() {
  while (!stopping_) {
    pollfd waiters[2] = {{listening_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
    int ready = ::poll(waiters, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waiters[1].revents != 0) return;
    Descriptor socket(::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!socket.valid()) continue;
    // Finished workers leave the list before the count, so they do not use up places.
    reapFinished();
    std::unique_lock<std::mutex> lock(mutex_);
    if (workers_.size() >= maxConnections_) {
      // The overflow handler talks to the client, so it must not hold up workers that need the
      // lock.
      lock.unlock();
      Connection connection(std::move(socket), idleTimeout_);
      overflow_(connection);
      connection.finish();
      continue;
    }
    // A list never moves its elements, so the reference stays valid in the thread while others
    // come and go.
    Worker& worker = workers_.emplace_back();
    worker.thread =
        std::thread([this, &worker, fd = socket.release()] { serve(worker, Descriptor(fd)); });
  }
}

void Listener::serve(Worker& worker, Descriptor socket) {
  Connection connection(std::move(socket), idleTimeout_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // stop() sets the flag before it takes the lock. Either it finds this connection registered
    // and interrupts it, or the flag is already visible here.
    if (stopping_) connection.interrupt();
    worker.connection = &connection;
  }
  try {
    handler_(connection);
    connection.finish();
  } catch (const std::exception& error) {
    // A handler that fails loses only its own connection.
    std::fprintf(stderr, "search-node: connection ended by an error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "search-node: connection ended by an error\n");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Cleared under the lock before the connection is destroyed, so stop() cannot interrupt a dead
  // object.
  worker.connection = nullptr;
  worker.done = true;
}

void Listener::reapFinished() {
  std::list<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      // Taken before splice(), which moves the element into the other list. The joins follow after
      // the lock is released.
      auto next = std::next(it);
      if (it->done) finished.splice(finished.end(), workers_, it);
      it = next;
    }
  }
  for (Worker& worker : finished) worker.thread.join();
}

}  // namespace node

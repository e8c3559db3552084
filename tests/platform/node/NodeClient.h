#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/Loopback.h"

namespace nodetest {

inline constexpr const char* ACK_WORD = "GREETS";
inline constexpr const char* REQUEST_KEY = "k3y0f8ch";

// A raw connection to 127.0.0.1:port, closed by the destructor.
class RawSocket {
 public:
  explicit RawSocket(int port) : fd_(testsupport::connectToLoopback(port)) {}
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool send(const std::string& bytes) {
    return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(bytes.size());
  }
  void shutdownWrite() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
  }

  // Reads until the text holds the terminator, or, with an empty one, until
  // the peer closes; bounded by the time.
  std::string receive(const std::string& terminator = "", int milliseconds = 15000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (fd_ >= 0 && std::chrono::steady_clock::now() < deadline) {
      if (!terminator.empty() && received_.find(terminator) != std::string::npos) break;
      pollfd waiter{fd_, POLLIN, 0};
      if (::poll(&waiter, 1, 50) <= 0) continue;
      char block[4096];
      ssize_t got = ::recv(fd_, block, sizeof block, 0);
      if (got <= 0) break;
      received_.append(block, static_cast<std::size_t>(got));
    }
    std::string all = received_;
    if (!terminator.empty()) {
      std::size_t at = all.find(terminator);
      if (at != std::string::npos) {
        all = received_.substr(0, at + terminator.size());
        received_.erase(0, at + terminator.size());
        return all;
      }
    }
    received_.clear();
    return all;
  }

 private:
  int fd_ = -1;
  std::string received_;
};

// One whole search request as the client sends it: greeting, key, command
// and line end; answers the reply (without the greeting line).
inline std::string request(int port, const std::string& command,
                           const std::string& key = REQUEST_KEY) {
  RawSocket socket(port);
  socket.receive("\n");
  socket.send("KEY " + key + " " + command + "\n");
  return socket.receive();
}

}  // namespace nodetest

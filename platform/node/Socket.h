#pragma once

#include <chrono>
#include <string>

namespace node {

// An owned descriptor, closed by the destructor.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

using Clock = std::chrono::steady_clock;

// A connected stream socket with reads bounded by a deadline. Belongs to the
// one thread that serves the connection; failures are reported by results,
// never by exceptions, and writes never raise SIGPIPE.
class Connection {
 public:
  Connection(Descriptor socket, std::chrono::milliseconds idleTimeout);

  enum class Status { OK, CLOSED, TIMED_OUT, FAILED, TOO_LONG };

  // Reads up to and including a line feed; the line is returned without it.
  Status readLine(std::string& line, std::size_t maxBytes);
  // Reads until the text ends with the terminator (kept in the text).
  Status readUntil(const std::string& terminator, std::string& text, std::size_t maxBytes);
  // Reads exactly count bytes.
  Status readExactly(std::size_t count, std::string& bytes);
  // Reads one block of at most maxBytes; CLOSED at the end of the stream.
  Status readSome(std::string& bytes, std::size_t maxBytes);
  bool writeAll(const std::string& bytes);
  // Ends the exchange in order: no more writes, then whatever the peer still
  // sends is read and dropped for a short while, so that unread bytes do not
  // turn the close into a reset that could destroy the reply in flight.
  void finish();
  // Wakes a thread that waits in a read of this connection.
  void interrupt();

 private:
  Status fill(std::size_t maxBytes);

  Descriptor socket_;
  std::chrono::milliseconds idleTimeout_;
  std::string pending_;
};

// A listening TCP socket on 127.0.0.1; port 0 picks a free one. Throws
// std::system_error when it cannot be opened.
Descriptor listenOnLoopback(int port, int& boundPort);

}  // namespace node

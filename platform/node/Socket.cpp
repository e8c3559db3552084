/*
 * Wraps POSIX sockets in owned descriptors and buffered, time-limited connections. All reads of a
 * connection go through pending_: fill appends what the socket delivers, and each read method cuts
 * its share from the front. Bytes beyond one request therefore wait for the next call, and line,
 * block and counted reads can be mixed freely. Writes bypass the buffer.
 */
#include "platform/node/Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace node {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Without this test a move onto itself would close the descriptor and then keep its stale
  // number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

// Hands ownership to the caller; the -1 left behind keeps the destructor from closing the
// descriptor.
int Descriptor::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

Connection::Connection(Descriptor socket, std::chrono::milliseconds idleTimeout)
    : socket_(std::move(socket)), idleTimeout_(idleTimeout) {
  // A client that stops reading must not hold a writer for ever either.
  timeval limit{};
  // Splits the milliseconds into whole seconds and microseconds: 2500 ms become 2 s and 500000 us.
  limit.tv_sec = static_cast<time_t>(idleTimeout.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>(idleTimeout.count() % 1000 * 1000);
  ::setsockopt(socket_.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// Waits for input and appends at most one block to pending_. The limit is tested before reading,
// so the buffer can pass maxBytes by part of a block. The idle time starts anew with each wait, so
// it bounds a silence and not the whole request.
Connection::Status Connection::fill(std::size_t maxBytes) {
  if (pending_.size() >= maxBytes) return Status::TOO_LONG;
  pollfd waiter{socket_.get(), POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&waiter, 1, static_cast<int>(idleTimeout_.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return Status::TIMED_OUT;
  if (ready < 0) return Status::FAILED;
  char block[8192];
  ssize_t got;
  do {
    got = ::recv(socket_.get(), block, sizeof block, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return Status::FAILED;
  if (got == 0) return Status::CLOSED;
  pending_.append(block, static_cast<std::size_t>(got));
  return Status::OK;
}

// The limit counts the line ending too. A carriage return before the line feed is dropped with it,
// and line is left unchanged unless the status is OK.
Connection::Status Connection::readLine(std::string& line, std::size_t maxBytes) {
  std::string text;
  Status status = readUntil("\n", text, maxBytes);
  if (status == Status::OK) {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = std::move(text);
  }
  return status;
}

Connection::Status Connection::readUntil(const std::string& terminator, std::string& text,
                                         std::size_t maxBytes) {
  std::size_t searchFrom = 0;
  for (;;) {
    std::size_t at = pending_.find(terminator, searchFrom);
    if (at != std::string::npos) {
      text = pending_.substr(0, at + terminator.size());
      pending_.erase(0, at + terminator.size());
      return Status::OK;
    }
    // A terminator may be split between two blocks, so the next search steps back by its length
    // less one. With 100 bytes pending and a terminator of 4, it resumes at 97; the bytes before
    // need no second look.
    if (pending_.size() >= terminator.size()) searchFrom = pending_.size() - terminator.size() + 1;
    Status status = fill(maxBytes);
    if (status != Status::OK) return status;
  }
}

// Bytes that arrive beyond count stay in pending_. A count of 0 returns at once without touching
// the socket.
Connection::Status Connection::readExactly(std::size_t count, std::string& bytes) {
  while (pending_.size() < count) {
    Status status = fill(count + 1);
    if (status != Status::OK) return status;
  }
  bytes = pending_.substr(0, count);
  pending_.erase(0, count);
  return Status::OK;
}

Connection::Status Connection::readSome(std::string& bytes, std::size_t maxBytes) {
  // Buffered bytes are handed out first, without waiting, so the result may be shorter than
  // maxBytes although more is on its way.
  if (pending_.empty()) {
    Status status = fill(maxBytes);
    if (status != Status::OK) return status;
  }
  std::size_t take = std::min(maxBytes, pending_.size());
  bytes = pending_.substr(0, take);
  pending_.erase(0, take);
  return Status::OK;
}

// send may accept only part of the bytes, so the loop goes on from done. After false, which also
// covers the send timeout, an unknown part may have reached the peer.
bool Connection::writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t sent = ::send(socket_.get(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
  }
  return true;
}

void Connection::finish() {
  ::shutdown(socket_.get(), SHUT_WR);
  const auto deadline = Clock::now() + std::chrono::milliseconds(500);
  char block[4096];
  while (Clock::now() < deadline) {
    pollfd waiter{socket_.get(), POLLIN, 0};
    int ready = ::poll(&waiter, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    // A quiet 100 ms only leads back to the deadline test; the loop ends early when the peer
    // closes or recv fails.
    if (ready <= 0) continue;
    ssize_t got = ::recv(socket_.get(), block, sizeof block, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
  }
}

// The waiting poll wakes and recv reports the end of the stream. The descriptor stays open, so its
// number cannot be reused while the other thread still works with it.
void Connection::interrupt() { ::shutdown(socket_.get(), SHUT_RDWR); }

Descriptor listenOnLoopback(int port, int& boundPort) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) throw std::system_error(errno, std::generic_category(), "socket");
  // Lets a restarted node bind its port while old connections still linger in TIME_WAIT.
  int on = 1;
  ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::system_error(errno, std::generic_category(), "bind");
  if (::listen(socket.get(), 64) != 0)
    throw std::system_error(errno, std::generic_category(), "listen");
  // Asks the system for the port in use, since with port 0 it is known only after bind.
  socklen_t length = sizeof address;
  ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length);
  boundPort = ntohs(address.sin_port);
  return socket;
}

}  // namespace node

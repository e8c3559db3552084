/*
 * Opens the IPv4 loopback TCP sockets that the tests listen on and connect with. Both server calls
 * share bound, and a step that fails once the socket exists goes through fail, so no descriptor is
 * left open.
 */
#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace testsupport {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Closes `fd` without touching errno, and answers -1.
int fail(int fd) {
  // close may overwrite errno, and the caller needs the error of the bind, listen or connect that
  // failed.
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// A socket bound to a free port, listening when backlog is not negative.
int bound(int& port, int backlog) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  // Binding to port 0 makes the kernel choose a port; only getsockname, after the bind, can tell
  // which.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (backlog >= 0 && ::listen(fd, backlog) != 0) ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return fail(fd);
  }
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

// A negative backlog becomes 0 here, since bound would take it as a request not to listen.
int listenOnLoopback(int& port, int backlog) { return bound(port, backlog < 0 ? 0 : backlog); }

int bindLoopback(int& port) { return bound(port, -1); }

int connectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = loopback(port);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return fail(fd);
  }
  return fd;
}

}  // namespace testsupport

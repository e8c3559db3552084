/*
 * Wraps the system's IPv4 TCP calls so that failures come back as a code and a text built from
 * errno. Outgoing connections resolve the host, open a socket and connect, with connectWithTimeout
 * waiting on a non-blocking socket; servers go through listen and then accept. Timed waits pass
 * through pollFor, which keeps one countdown across signals, and waitFor turns its outcome into
 * error codes. Since errno carries the cause between these steps, it is read or saved before any
 * call that could overwrite it.
 */
#include "searchutil/io/SocketUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "searchutil/base/Clock.h"
#include "searchutil/base/Timer.h"
#include "searchutil/io/AcceptedConnection.h"

namespace BRSearchUtil::SocketUtil {

namespace {

constexpr int kSendBufferBytes = 65536;
constexpr int kListenBacklog = 128;
constexpr int kBindAttempts = 5;

String numberedText(const char* prefix, int number) {
  // Sixteen characters hold any 32-bit int, whose longest text, -2147483648, has eleven. to_chars
  // writes no NUL, hence the append by length.
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof(digits), number);
  String text(prefix);
  text.append(digits, static_cast<unsigned>(result.ptr - digits));
  return text;
}

void setErrorText(String& text, int number) { text = numberedText("Winsock error code ", number); }

// EMFILE is the limit of this process, ENFILE that of the whole system.
bool outOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

timespec toTimespec(double seconds) {
  // Splits into whole seconds and nanoseconds: 2.25 becomes 2 s and 250000000 ns.
  const double whole = std::floor(seconds);
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(whole);
  wait.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
  // ppoll refuses a nanosecond part of a full second, which rounding could otherwise produce.
  if (wait.tv_nsec >= 1000000000L) wait.tv_nsec = 999999999L;
  return wait;
}

bool setBlocking(Socket socket, bool blocking) {
  // F_SETFL replaces the whole set of status flags, so the current ones are read and one bit is
  // changed.
  int flags = ::fcntl(socket, F_GETFL);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return ::fcntl(socket, F_SETFL, flags) == 0;
}

// Closes a socket whose connect failed, keeping errno and the text.
ErrorCode abandonConnect(Socket& socket) {
  // close may set errno itself, and callers still want the reason the connect failed.
  int saved = errno;
  ::close(socket);
  socket = INVALID_SOCKET;
  errno = saved;
  return SOCKET_CONNECT_FAILED;
}

}  // namespace

ErrorCode startup(String& errorText) {
  errorText = "";
  return OK;
}

void cleanup() {}

int socketErrorText(String& text) {
  // Read before the text is built, as building it may allocate and change errno.
  int number = errno;
  setErrorText(text, number);
  return number;
}

int makeAddress(const char* host, std::uint16_t port, bool anyAddress, sockaddr_in& out,
                String& errorText) {
  std::memset(&out, 0, sizeof(out));
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  // The wildcard takes precedence: with anyAddress the host is not looked at, and neither this
  // case nor the null host can fail.
  if (anyAddress) {
    out.sin_addr.s_addr = htonl(INADDR_ANY);
    return 0;
  }
  if (host == nullptr) {
    out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return 0;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the lookup would list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int result = ::getaddrinfo(host, nullptr, &hints, &found);
  if (result != 0 || found == nullptr) {
    // A failed lookup has no errno of its own: its number is the lookup's code.
    setErrorText(errorText, result == EAI_SYSTEM ? errno : result);
    return 1;
  }
  // Just the address is copied, because the lookup was given no service and its port is not the
  // one set above.
  out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return 0;
}

int resolveHost(const String& host, std::uint32_t& address) {
  sockaddr_in resolved{};
  String ignored;
  // Only the address is used, so the port is 0. On failure the caller's address stays unchanged.
  if (makeAddress(host, 0, false, resolved, ignored) != 0) return 1;
  address = ntohl(resolved.sin_addr.s_addr);
  return 0;
}

namespace {

// The socket of createSocket; extraType adds SOCK_NONBLOCK for a connect that
// runs against a time-out, which spares switching the mode afterwards.
ErrorCode openSocket(Socket& out, int extraType, String& errorText) {
  // Close-on-exec is set in the same call, so a child started by another thread cannot inherit the
  // descriptor in between.
  out = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | extraType, 0);
  if (out < 0) {
    out = INVALID_SOCKET;
    if (outOfDescriptors(errno)) {
      errorText = "no available file descriptors";
      return NO_MORE_FDS;
    }
    socketErrorText(errorText);
    return SOCKET_OPEN_FAILED;
  }
  // SO_REUSEADDR has to be set before a bind to have effect: it lets a restarted server take its
  // port while old connections linger. TCP_NODELAY sends small writes without holding them back to
  // be merged.
  int one = 1;
  int sendBuffer = kSendBufferBytes;
  ::setsockopt(out, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  ::setsockopt(out, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof(sendBuffer));
  ::setsockopt(out, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  return OK;
}

}  // namespace

ErrorCode createSocket(Socket& out, String& errorText) { return openSocket(out, 0, errorText); }

ErrorCode closeSocket(Socket socket, String& errorText) {
  // The descriptor is gone after close, also when it reports EINTR: no retry.
  if (::close(socket) == 0) return OK;
  socketErrorText(errorText);
  return SOCKET_CLOSE_FAILED;
}

int pollFor(pollfd& watched, float microseconds) {
  // The countdown gives a negative time-out its unlimited wait.
  const CountdownTimer countdown(static_cast<double>(microseconds) / 1e6);
  int ready = 0;
  // Each round waits for what is left: with 10000 microseconds and a signal after 4000, the second
  // wait lasts about 6000.
  do {
    const timespec wait = toTimespec(countdown.remaining());
    ready = ::ppoll(&watched, 1, &wait, nullptr);
  } while (ready < 0 && errno == EINTR);
  return ready;
}

namespace {

// select, also handing back what the wait reported.
ErrorCode waitFor(Socket socket, float microseconds, short events, short& revents,
                  String& errorText) {
  revents = 0;
  // poll ignores a negative descriptor, so without this check an invalid socket would look like a
  // time-out.
  if (socket == INVALID_SOCKET) {
    errno = EBADF;
    socketErrorText(errorText);
    return SOCKET_SELECT_FAILED;
  }
  pollfd watched{socket, events, 0};
  const int ready = pollFor(watched, microseconds);
  if (ready < 0) {
    socketErrorText(errorText);
    return SOCKET_SELECT_FAILED;
  }
  if (ready == 0) {
    // poll sets no errno when the time runs out; this supplies one for the text and for callers
    // that record it.
    errno = ETIMEDOUT;
    socketErrorText(errorText);
    return SOCKET_TIMEOUT;
  }
  revents = watched.revents;
  // poll reports a descriptor that is not open as an event, not as a failed call.
  if (watched.revents & POLLNVAL) {
    errno = EBADF;
    socketErrorText(errorText);
    return SOCKET_SELECT_FAILED;
  }
  // A hang-up alone is not treated as an error: the result is OK, and the caller's next receive
  // finds the end of the stream.
  if (watched.revents & POLLERR) {
    int pending = 0;
    socklen_t length = sizeof(pending);
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &pending, &length);
    // Reading SO_ERROR also clears it on the socket, so the number is passed on in errno.
    errno = pending;
    errorText = numberedText("Low-level socket error code ", pending);
    return SOCKET_EXCEPTION;
  }
  return OK;
}

}  // namespace

ErrorCode select(Socket socket, float microseconds, bool forRead, bool forWrite,
                 String& errorText) {
  // The reported events are dropped here. With neither direction asked for, poll still notices
  // errors and hang-ups.
  short revents = 0;
  return waitFor(socket, microseconds,
                 static_cast<short>((forRead ? POLLIN : 0) | (forWrite ? POLLOUT : 0)), revents,
                 errorText);
}

ErrorCode connectWithTimeout(const String& host, std::uint16_t port, float microseconds,
                             Socket& out, String& errorText, SocketMode mode) {
  sockaddr_in address{};
  // The lookup comes before the wait begins, so its duration is not counted against the time-out.
  if (makeAddress(host, port, false, address, errorText) != 0) return ERROR;
  // The connect itself runs non-blocking, so that the time-out bounds it.
  if (ErrorCode created = openSocket(out, SOCK_NONBLOCK, errorText); created != OK) {
    return created;
  }
  if (::connect(out, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    // An interrupted connect goes on in the background just like one in progress, so both are
    // waited for instead of being called again.
    if (errno != EINPROGRESS && errno != EINTR) {
      socketErrorText(errorText);
      return abandonConnect(out);
    }
    short revents = 0;
    if (ErrorCode waited = waitFor(out, microseconds, POLLIN | POLLOUT, revents, errorText);
        waited != OK) {
      // A refusal shows as the socket's pending error; a failed connect says
      // so in the socket error's words, as a blocking connect would.
      if (waited == SOCKET_EXCEPTION) socketErrorText(errorText);
      // A time-out also comes back as SOCKET_CONNECT_FAILED; the preserved errno, ETIMEDOUT, tells
      // it apart.
      return abandonConnect(out);
    }
    // Writable without an error or a hang-up is a connection made; anything
    // else asks the socket for its pending error.
    if ((revents & (POLLOUT | POLLHUP)) != POLLOUT) {
      int pending = 0;
      socklen_t length = sizeof(pending);
      if (::getsockopt(out, SOL_SOCKET, SO_ERROR, &pending, &length) != 0 || pending != 0) {
        // When getsockopt itself failed, pending is still 0 and errno already holds the reason.
        if (pending != 0) errno = pending;
        socketErrorText(errorText);
        return abandonConnect(out);
      }
    }
  }
  // The mode is switched back once the connection stands; a socket that cannot be switched is
  // given up, so a caller who asked for blocking never gets the other kind.
  if (mode == SocketMode::BLOCKING && !setBlocking(out, true)) {
    socketErrorText(errorText);
    return abandonConnect(out);
  }
  return OK;
}

ErrorCode connectToAddress(std::uint32_t address, std::uint16_t port, float microseconds,
                           Socket& out, String& errorText) {
  return connectWithTimeout(convertIPv4ToDottedQuad(address), port, microseconds, out, errorText);
}

ErrorCode connectLocal(std::uint16_t port, Socket& out, String& errorText) {
  if (ErrorCode created = createSocket(out, errorText); created != OK) return created;
  sockaddr_in address{};
  // The result needs no check, since a null host yields the loopback address without a lookup.
  makeAddress(nullptr, port, false, address, errorText);
  int result = 0;
  do {
    result = ::connect(out, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (result != 0 && errno == EINTR);
  if (result == 0) return OK;
  socketErrorText(errorText);
  return abandonConnect(out);
}

ErrorCode listen(const String& /*host*/, std::uint16_t port, Socket& out, String& errorText) {
  sockaddr_in address{};
  makeAddress(nullptr, port, true, address, errorText);
  bool bound = false;
  // Five attempts have four pauses between them, so a port that stays taken costs about four
  // seconds. Every attempt uses a new socket, as a failed bind closes the last one.
  for (int attempt = 1; attempt <= kBindAttempts && !bound; ++attempt) {
    if (attempt > 1) sleepSeconds(1);
    ErrorCode created = createSocket(out, errorText);
    // Running out of descriptors ends the attempts at once; other failures to create a socket use
    // up one attempt.
    if (created == NO_MORE_FDS) return created;
    if (created != OK) continue;
    bound = ::bind(out, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (!bound) {
      ::close(out);
      out = INVALID_SOCKET;
    }
  }
  if (!bound) {
    // This replaces the text of the last attempt, whatever made it fail.
    errorText = "TCPListen counter timeout; ";
    errorText += "there may be another service using the requested port";
    return SOCKET_TIMEOUT;
  }
  if (::listen(out, kListenBacklog) != 0) {
    // The text is made before the close, which could change errno.
    socketErrorText(errorText);
    ::close(out);
    out = INVALID_SOCKET;
    return SOCKET_LISTEN_FAILED;
  }
  return OK;
}

ErrorCode accept(Socket listener, std::unique_ptr<AcceptedConnection>& result) {
  sockaddr_in peer{};
  Socket accepted = INVALID_SOCKET;
  // A client that gave up before being accepted is skipped and the next one awaited. The length is
  // set anew each round because accept4 overwrites it.
  do {
    socklen_t length = sizeof(peer);
    accepted = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  } while (accepted < 0 && (errno == EINTR || errno == ECONNABORTED));
  // On failure result is left as it was.
  if (accepted < 0) return outOfDescriptors(errno) ? NO_MORE_FDS : SOCKET_CONNECT_FAILED;
  result = std::make_unique<AcceptedConnection>(accepted, addressToString(peer.sin_addr));
  return OK;
}

int getAddresses(Socket socket, std::uint32_t& localAddress, std::uint16_t& localPort,
                 std::uint32_t& peerAddress, std::uint16_t& peerPort) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  // The peer is asked first, so a socket without a connection answers 1 before any output is
  // written.
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 1;
  peerAddress = ntohl(address.sin_addr.s_addr);
  peerPort = ntohs(address.sin_port);
  // The previous call stored the size it used here, so the full capacity is restored.
  length = sizeof(address);
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    localAddress = ntohl(address.sin_addr.s_addr);
    localPort = ntohs(address.sin_port);
  }
  return 0;
}

String convertIPv4ToDottedQuad(std::uint32_t address) {
  String text;
  // Takes one byte per round from the top: 0xC0A80001 gives 192, 168, 0 and 1, with a dot after
  // all but the last. Three digits at most fit the buffer.
  for (int shift = 24; shift >= 0; shift -= 8) {
    char digits[4];
    auto end = std::to_chars(digits, digits + sizeof(digits), (address >> shift) & 0xFFu).ptr;
    text.append(digits, static_cast<unsigned>(end - digits));
    if (shift > 0) text += '.';
  }
  return text;
}

String addressToString(in_addr address) {
  // INET_ADDRSTRLEN has room for the longest dotted address and its NUL.
  char text[INET_ADDRSTRLEN];
  if (::inet_ntop(AF_INET, &address, text, sizeof(text)) == nullptr) return String();
  return String(text);
}

}  // namespace BRSearchUtil::SocketUtil

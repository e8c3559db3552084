/*
 * Drives the socket helpers over real loopback connections and checks the returned code together
 * with the text or socket that each call leaves behind. Most cases open a Listener and connect to
 * its port from the same thread, which works because the kernel completes a connection before it
 * is accepted. The waiting cases need a peer that holds back: a listen queue nobody empties, or a
 * thread that acts after a pause. The numbers in the expected error texts are Linux errno values.
 */
#include "searchutil/io/SocketUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "searchutil/io/AcceptedConnection.h"
#include "tests/support/Loopback.h"
#include "tests/support/SignalStorm.h"
#include "tests/support/UnresolvableHost.h"

using namespace BRSearchUtil;
using SocketUtil::INVALID_SOCKET;
using SocketUtil::Socket;

namespace {

// Time-outs are floats in microseconds, so 0.2f * kSecond is 200000, or 200 ms.
constexpr float kSecond = 1e6f;

// A listening socket on a free loopback port.
struct Listener {
  // The fatal ASSERT macros cannot be used in a constructor, so a failure is thrown and GoogleTest
  // reports it as a failed test.
  explicit Listener(int backlog = 16) {
    int bound = 0;
    fd = testsupport::listenOnLoopback(bound, backlog);
    if (fd < 0) throw std::runtime_error("cannot listen on loopback");
    port = static_cast<std::uint16_t>(bound);
  }
  // The struct owns fd, so keep it a local and do not copy it: two owners would close the same
  // number twice.
  ~Listener() { ::close(fd); }
  int fd;
  std::uint16_t port;
};

// Binding first yields a port that was free a moment ago, so a connect to it is expected to be
// refused.
std::uint16_t closedPort() {
  Listener unused;
  return unused.port;  // closed again when the listener goes
}

TEST(SocketUtilTest, AddressTexts) {
  // The integer is in host byte order with the first quad on top: 0x0A000102 holds the bytes 10,
  // 0, 1 and 2.
  EXPECT_STREQ(SocketUtil::convertIPv4ToDottedQuad(0x0A000102u), "10.0.1.2");
  EXPECT_STREQ(SocketUtil::convertIPv4ToDottedQuad(0x7F000001u), "127.0.0.1");
  EXPECT_STREQ(SocketUtil::convertIPv4ToDottedQuad(0xFFFFFFFFu), "255.255.255.255");
  // An in_addr holds network byte order, hence the htonl here and not in the calls above.
  in_addr network{htonl(0xC0A80001u)};
  EXPECT_STREQ(SocketUtil::addressToString(network), "192.168.0.1");

  std::uint32_t address = 0;
  // The result is 0 for success and 1 for failure, not an ErrorCode, and the address comes back in
  // host order.
  EXPECT_EQ(SocketUtil::resolveHost("127.0.0.1", address), 0);
  EXPECT_EQ(address, 0x7F000001u);
  EXPECT_EQ(SocketUtil::resolveHost(TEST_UNRESOLVABLE_HOST, address), 1);
  String text;
  EXPECT_EQ(SocketUtil::startup(text), OK);
  // Set directly before the call that turns errno into a text; any call in between could overwrite
  // it. ECONNRESET is 104.
  errno = ECONNRESET;
  EXPECT_EQ(SocketUtil::socketErrorText(text), ECONNRESET);
  EXPECT_STREQ(text, "Winsock error code 104");
}

TEST(SocketUtilTest, ConnectFailuresCloseTheSocket) {
  String text;
  // Starts as something other than INVALID_SOCKET, so the check below holds only if a failed
  // connect has overwritten it.
  Socket socket = 5;
  // A name that does not resolve gives the general ERROR; only an attempt that reached the connect
  // gives SOCKET_CONNECT_FAILED.
  EXPECT_EQ(SocketUtil::connectWithTimeout(TEST_UNRESOLVABLE_HOST, 80, kSecond, socket, text),
            ERROR);
  EXPECT_EQ(SocketUtil::connectWithTimeout("127.0.0.1", closedPort(), kSecond, socket, text),
            SOCKET_CONNECT_FAILED);
  EXPECT_EQ(socket, INVALID_SOCKET);
  EXPECT_STREQ(text, "Winsock error code 111");  // refused, in the socket error's words
  EXPECT_EQ(SocketUtil::connectLocal(closedPort(), socket, text), SOCKET_CONNECT_FAILED);
  EXPECT_EQ(socket, INVALID_SOCKET);
  EXPECT_STREQ(text, "Winsock error code 111");
}

// Connected sockets are blocking unless the caller asks to keep them
// non-blocking; either way they are close-on-exec.
TEST(SocketUtilTest, ConnectLeavesTheModeAsked) {
  Listener open;
  const struct {
    SocketUtil::SocketMode mode;
    bool nonBlocking;
  } cases[] = {{SocketUtil::SocketMode::BLOCKING, false},
               {SocketUtil::SocketMode::NON_BLOCKING, true}};
  for (const auto& c : cases) {
    String text;
    Socket socket = INVALID_SOCKET;
    ASSERT_EQ(SocketUtil::connectWithTimeout("127.0.0.1", open.port, kSecond, socket, text, c.mode),
              OK);
    // O_NONBLOCK is a file status flag, read with F_GETFL, while FD_CLOEXEC belongs to the
    // descriptor and is read with F_GETFD.
    EXPECT_EQ((::fcntl(socket, F_GETFL) & O_NONBLOCK) != 0, c.nonBlocking);
    EXPECT_NE(::fcntl(socket, F_GETFD) & FD_CLOEXEC, 0);
    ::close(socket);
  }
}

TEST(SocketUtilTest, ConnectGivesUpAtItsTimeout) {
  // A listener that never accepts: once its queue is full, new connects hang.
  Listener full(0);
  std::vector<Socket> queued;
  String text;
  ErrorCode result = OK;
  auto start = std::chrono::steady_clock::now();
  // How many connections a backlog of 0 admits is up to the kernel, so the loop connects until one
  // attempt fails, with 16 as a bound.
  for (int attempt = 0; attempt < 16 && result == OK; ++attempt) {
    Socket socket = INVALID_SOCKET;
    result = SocketUtil::connectToAddress(0x7F000001u, full.port, 0.2f * kSecond, socket, text);
    if (result == OK) queued.push_back(socket);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (Socket socket : queued) ::close(socket);
  EXPECT_EQ(result, SOCKET_CONNECT_FAILED);
  EXPECT_STREQ(text, "Winsock error code 110");  // timed out, not refused
  // One failed attempt costs about 0.2 seconds; the kernel's own connect time-out is far longer
  // than 5, so passing shows that the argument was used.
  EXPECT_LT(seconds, 5.0);
}

// A negative time-out waits as long as a negative countdown: a connect that
// a full queue holds up completes once there is room, and a wait for reading
// lasts until the peer writes.
TEST(SocketUtilTest, NegativeTimeoutsWaitWithoutLimit) {
  Listener full(0);
  std::vector<Socket> queued;
  String text;
  // Fills the queue as above; the first attempt that times out shows that it is full and ends the
  // loop.
  for (ErrorCode result = OK; result == OK;) {
    Socket socket = INVALID_SOCKET;
    result = SocketUtil::connectToAddress(0x7F000001u, full.port, 0.2f * kSecond, socket, text);
    if (result == OK) queued.push_back(socket);
    ASSERT_LT(queued.size(), 16u);
  }
  // Written by the thread and read only after join, so it needs no lock.
  int accepted = -1;
  std::thread room([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    accepted = ::accept4(full.fd, nullptr, nullptr, SOCK_CLOEXEC);
  });
  Socket late = INVALID_SOCKET;
  // Linux drops connection requests while the queue is full and the client repeats them later, so
  // this can take about a second although room appears after 100 ms.
  EXPECT_EQ(SocketUtil::connectWithTimeout("127.0.0.1", full.port, -1.0f, late, text), OK) << text;
  room.join();
  ::close(late);
  ASSERT_GE(accepted, 0);  // the peer of the first connection queued

  std::thread answer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::send(accepted, "x", 1, MSG_NOSIGNAL), 1);
  });
  // The queue is served in order, so accepted is the other end of queued.front() and its one byte
  // ends this wait.
  EXPECT_EQ(SocketUtil::select(queued.front(), -1.0f, true, false, text), OK);
  answer.join();
  for (Socket socket : queued) ::close(socket);
  ::close(accepted);
}

// Signals more frequent than the time-out do not restart the wait.
TEST(SocketUtilTest, SignalsDoNotStretchAWait) {
  Listener listener;
  String text;
  Socket client = INVALID_SOCKET;
  ASSERT_EQ(SocketUtil::connectLocal(listener.port, client, text), OK);
  testsupport::SignalStorm storm(5000, 400);  // every 5 ms, two seconds at most
  // About 40 signals fall into these 200 ms. If each restarted the wait, it would last until the
  // storm ended and stillGoing() would be false.
  EXPECT_EQ(SocketUtil::select(client, 0.2f * kSecond, true, false, text), SOCKET_TIMEOUT);
  EXPECT_TRUE(storm.stillGoing()) << storm.count();
  // Without at least one delivered signal the case would prove nothing.
  EXPECT_GT(storm.count(), 0);
  ::close(client);
}

TEST(SocketUtilTest, SelectReportsTimeoutsPendingErrorsAndBadSockets) {
  String text;
  EXPECT_EQ(SocketUtil::select(INVALID_SOCKET, 0, true, false, text), SOCKET_SELECT_FAILED);

  Listener listener;
  Socket client = INVALID_SOCKET;
  ASSERT_EQ(SocketUtil::connectLocal(listener.port, client, text), OK);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SocketUtil::select(client, 0.1f * kSecond, true, false, text), SOCKET_TIMEOUT);
  // The 5 ms below the requested 100 leave room for rounding in the timers.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
  // A new connection has an empty send buffer, so it is writable at once and a zero time-out is
  // enough.
  EXPECT_EQ(SocketUtil::select(client, 0, false, true, text), OK);
  ::close(client);

  // A non-blocking connect to a closed port leaves the refusal pending.
  Socket refused = INVALID_SOCKET;
  ASSERT_EQ(SocketUtil::createSocket(refused, text), OK);
  ::fcntl(refused, F_SETFL, O_NONBLOCK);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(closedPort());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A connection to a closed port never completes at once.
  ASSERT_EQ(::connect(refused, reinterpret_cast<sockaddr*>(&address), sizeof(address)), -1);
  // A connect that has ended, even in failure, makes the socket ready for writing. Readiness alone
  // would look like success, so the pending error must be reported instead, here 111 for a
  // refusal.
  EXPECT_EQ(SocketUtil::select(refused, kSecond, false, true, text), SOCKET_EXCEPTION);
  EXPECT_STREQ(text, "Low-level socket error code 111");
  EXPECT_EQ(SocketUtil::closeSocket(refused, text), OK);
  EXPECT_EQ(SocketUtil::closeSocket(refused, text), SOCKET_CLOSE_FAILED);
}

TEST(SocketUtilTest, ListenAcceptAndAddresses) {
  String text;
  Socket listener = INVALID_SOCKET;
  // Port 0 lets the kernel choose a free port, which getsockname reads back below.
  ASSERT_EQ(SocketUtil::listen("ignored", 0, listener, text), OK);
  EXPECT_NE(fcntl(listener, F_GETFD) & FD_CLOEXEC, 0);
  sockaddr_in bound{};
  socklen_t length = sizeof(bound);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
  std::uint16_t port = ntohs(bound.sin_port);

  Socket client = INVALID_SOCKET;
  ASSERT_EQ(SocketUtil::connectWithTimeout("localhost", port, kSecond, client, text), OK);
  EXPECT_EQ(fcntl(client, F_GETFL) & O_NONBLOCK, 0);  // left blocking
  std::unique_ptr<AcceptedConnection> accepted;
  // The connection is already queued, so accept returns without a second thread.
  ASSERT_EQ(SocketUtil::accept(listener, accepted), OK);
  EXPECT_STREQ(accepted->peerAddress, "127.0.0.1");
  EXPECT_STREQ(accepted->note, "");

  std::uint32_t local = 0, peer = 0;
  std::uint16_t localPort = 0, peerPort = 0;
  EXPECT_EQ(SocketUtil::getAddresses(client, local, localPort, peer, peerPort), 0);
  EXPECT_EQ(peer, 0x7F000001u);
  EXPECT_EQ(peerPort, port);
  EXPECT_EQ(local, 0x7F000001u);
  EXPECT_NE(localPort, 0);
  // A listening socket has no peer, so the lookup fails with 1.
  EXPECT_EQ(SocketUtil::getAddresses(listener, local, localPort, peer, peerPort), 1);

  // A second listener on the same port gives up after its attempts.
  Socket second = INVALID_SOCKET;
  // The first listener still holds the port, so no attempt can succeed and the code is a time-out,
  // not a bind error.
  EXPECT_EQ(SocketUtil::listen("", port, second, text), SOCKET_TIMEOUT);
  EXPECT_STREQ(text,
               "TCPListen counter timeout; there may be another service using the requested port");
  EXPECT_EQ(accepted->stream.close(), OK);
  ::close(client);
  ::close(listener);
}

TEST(SocketUtilTest, NoDescriptorLeft) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup takes the lowest free number, so closing it again tells which number comes next.
  // Descriptors must lie below the limit: if it is 7, a limit of 7 allows only 0 to 6, which are
  // all taken.
  int lowestFree = dup(0);
  close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  String text;
  Socket socket = INVALID_SOCKET;
  ErrorCode result = SocketUtil::createSocket(socket, text);
  // Restored before the checks, with no fatal assertion in between, so the low limit cannot reach
  // later tests.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(result, NO_MORE_FDS);
  EXPECT_STREQ(text, "no available file descriptors");
}

}  // namespace

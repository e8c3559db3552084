/*
 * Drives BRSocket over local stream socket pairs, with the test writing, reading or closing at the
 * far end. Exchange builds a pair and owns the peer descriptor, while wire produces the exact
 * bytes of a BRMsg for the peer to send. The receive tests feed whole, cut and malformed input to
 * recvMessage and its lower-level steps, and check both the returned code and the state left in
 * the socket. The send test does the same for sendBuffer, including a send that resumes after a
 * timeout. The last test checks how BRSocketMgr chooses sockets to poll from their state and
 * direction.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/BRSocket.h"
#include "searchutil/cluster/BRSocketMgr.h"

namespace BRSearchUtil {
namespace {

std::string wire(uint32_t type, const std::string& payload) {
  BRMsg m(type, BRMsg::Version{}, payload.data(), static_cast<uint32_t>(payload.size()), nullptr,
          false);
  // The length is passed explicitly and the bytes are copied, so zero bytes survive and the result
  // outlives the local message.
  return std::string(reinterpret_cast<const char*>(m.getBuffer()), m.getTotalLength());
}

// A node socket over one end of a socket pair; the test plays the peer on the
// other end. The socket serves a message of its own, so that what arrives is
// an answer and stays in the socket's buffer.
class Exchange {
 public:
  Exchange() {
    EXPECT_NE(BRSocketMgr::instance(), nullptr);  // the receive buffers come from its pool
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    socket = std::make_shared<BRSocket>(ends[0]);
    peer = ends[1];
    request = std::make_unique<BRMsg>(BRMsg::MSG_PING, BRMsg::Version{}, nullptr, 0, socket, false);
  }
  ~Exchange() {
    request->releaseSockets();
    closePeer();
  }
  // Resetting the descriptor makes a second call harmless: a test may close the peer early, and
  // the destructor must not then close a number that has since been reused.
  void closePeer() {
    if (peer >= 0) ::close(peer);
    peer = -1;
  }
  void peerSends(const std::string& bytes) const {
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  std::string received() const {
    String payload;
    socket->getReceivedPayload(payload);
    return std::string(payload, payload.getLength());
  }

  SocketRef socket;
  int peer = -1;
  std::unique_ptr<BRMsg> request;
};

// The handmade first lines are padded to 32 characters, for example 10 of text, 21 spaces and the
// newline, so that the length in them gets judged instead of the receive waiting for more input.
TEST(SocketExchangeTest, ReceivingAMessage) {
  const std::string payload(5000, 'p');  // more than one pool block
  const std::string whole = wire(BRMsg::MSG_PING_RESPONSE, payload);
  enum PeerEnd { STAYS, CLOSES };
  struct Case {
    const char* what;
    std::string sent;
    PeerEnd end;
    ErrorCode code;
    uint32_t state;
  } cases[] = {
      {"a whole message", whole, STAYS, OK, BRSocket::RECV_COMPLETE},
      {"a cut-off message", whole.substr(0, 40), STAYS, EC_SELECT_TIMEOUT, BRSocket::RECV_TIMEOUT},
      {"a cut-off first line", whole.substr(0, 20), STAYS, EC_SELECT_TIMEOUT,
       BRSocket::RECV_TIMEOUT},
      {"a silent peer", "", STAYS, EC_SELECT_TIMEOUT, BRSocket::RECV_TIMEOUT},
      {"a peer that closes mid-message", whole.substr(0, 100), CLOSES, EC_SOCKET_CLOSED,
       BRSocket::SOCKET_EOF},
      {"a peer that closes at once", "", CLOSES, EC_SOCKET_CLOSED, BRSocket::SOCKET_EOF},
      {"a length shorter than a header", "MSG 1.0 40" + std::string(21, ' ') + "\n" + "12345678",
       STAYS, SOCKET_RECV_ERROR, BRSocket::RECV_ERROR},
      {"a length beyond the limit", "MSG 1.0 999999999" + std::string(14, ' ') + "\n", STAYS,
       SOCKET_RECV_ERROR, BRSocket::RECV_ERROR},
      {"garbage", std::string(64, 'G'), STAYS, SOCKET_RECV_ERROR, BRSocket::RECV_ERROR},
  };
  for (const Case& c : cases) {
    Exchange x;
    if (!c.sent.empty()) x.peerSends(c.sent);
    // Bytes already sent stay readable after the close, so the socket gets the 100 bytes first and
    // the end of the stream after them.
    if (c.end == CLOSES) x.closePeer();
    CountdownTimer timer(0.2);
    EXPECT_EQ(x.socket->recvMessage(timer), c.code) << c.what;
    EXPECT_EQ(x.socket->getState(), c.state) << c.what;
    if (c.code == OK) {
      EXPECT_EQ(x.received(), payload) << c.what;
    }
  }
}

TEST(SocketExchangeTest, ACutOffMessageGoesOnWhenTheRestArrives) {
  const std::string whole = wire(BRMsg::MSG_PING_RESPONSE, std::string(9000, 'r'));
  // The cuts fall inside the 32-byte first line, exactly at its end, and far into the message. The
  // second call must keep what the first one received, because the peer sends just the remainder.
  for (size_t cut : {size_t{10}, size_t{32}, size_t{4100}}) {
    Exchange x;
    x.peerSends(whole.substr(0, cut));
    CountdownTimer first(0.1);
    ASSERT_EQ(x.socket->recvMessage(first), EC_SELECT_TIMEOUT) << cut;
    x.peerSends(whole.substr(cut));
    CountdownTimer second(2);
    ASSERT_EQ(x.socket->recvMessage(second), OK) << cut;
    EXPECT_EQ(x.received(), std::string(9000, 'r')) << cut;
  }
}

TEST(SocketExchangeTest, ReceivingPiecesAndOverflow) {
  Exchange x;
  x.peerSends("0123456789");
  CountdownTimer timer(1);
  x.socket->setReceiveBuffer("", 0);
  EXPECT_EQ(x.socket->recvBytes(4, 0, timer, false), OK);
  EXPECT_EQ(x.socket->getState(), BRSocket::RECEIVING);
  // The first argument is the position to fill up to and the second the bytes already held: 10 and
  // 4 fetch six more. Were it a count, the call would wait for 14 bytes although the peer sent 10.
  EXPECT_EQ(x.socket->recvBytes(10, 4, timer, false), OK);
  EXPECT_EQ(x.socket->getReceivedLength(), 10u);
  // Ten bytes are already held, past the requested end of 8, so this is an overflow and not a
  // finished receive.
  EXPECT_EQ(x.socket->recvBytes(8, 10, timer, false), EC_SOCKET_RECV_OVERFLOW);
  EXPECT_EQ(x.socket->getState(), BRSocket::RECV_ERROR);

  uint32_t total = 7;
  x.socket->setReceiveBuffer("", 0);
  x.peerSends(wire(BRMsg::MSG_PING_RESPONSE, "abc").substr(0, BRMsg::FIRST_LINE_LENGTH));
  EXPECT_EQ(x.socket->recvMessageBeginning(&total, timer), OK);
  // The announced total covers the header as well as the three payload bytes.
  EXPECT_EQ(total, BRMsg::HEADER_LENGTH + 3);
  x.socket->setReceiveBuffer("", 0);
  x.peerSends(std::string(32, 'G'));
  // An unreadable first line still returns OK here and is reported through a total of 0, so
  // callers must test the total too. recvMessage turns the same kind of input into
  // SOCKET_RECV_ERROR.
  EXPECT_EQ(x.socket->recvMessageBeginning(&total, timer), OK);
  EXPECT_EQ(total, 0u);
}

TEST(SocketExchangeTest, SendingABuffer) {
  Exchange none;
  CountdownTimer timer(1);
  EXPECT_EQ(none.socket->sendBuffer(timer), SOCKET_SEND_ERROR);
  EXPECT_EQ(none.socket->getState(), BRSocket::SEND_ERROR);

  Exchange closed;
  closed.closePeer();
  closed.socket->setSendBuffer("bytes", 5, true);
  EXPECT_EQ(closed.socket->sendBuffer(timer), SOCKET_SEND_ERROR);  // and no SIGPIPE
  EXPECT_EQ(closed.socket->getState(), BRSocket::SEND_ERROR);

  // An owned buffer is the socket's own copy; a peer that reads nothing makes
  // the send time out, and the next call goes on where it stopped.
  Exchange slow;
  std::string bytes(4 << 20, '\0');
  // The pattern repeats after 256 bytes (byte 37 is 259, stored as 3), so a resumed send that is
  // off by a few bytes shows up in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::string source = bytes;
  ASSERT_EQ(slow.socket->setSendBuffer(source.data(), static_cast<uint32_t>(source.size()), true),
            source.size());
  // Overwriting the source shows that the copy was taken: a socket still reading from it would
  // send x characters.
  source.assign(source.size(), 'x');
  CountdownTimer brief(0.1);
  EXPECT_EQ(slow.socket->sendBuffer(brief), EC_SELECT_TIMEOUT);
  EXPECT_EQ(slow.socket->getState(), BRSocket::SEND_TIMEOUT);
  std::string got;
  // The reader has to run alongside the second send, which cannot finish until the peer drains the
  // pair. It stops by count, because the socket stays open and a further recv would block.
  std::thread reader([&] {
    char chunk[65536];
    while (got.size() < bytes.size()) {
      ssize_t n = ::recv(slow.peer, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, static_cast<size_t>(n));
    }
  });
  CountdownTimer patient(10);
  EXPECT_EQ(slow.socket->sendBuffer(patient), OK);
  EXPECT_EQ(slow.socket->getState(), BRSocket::SEND_COMPLETE);
  // The join must come before the comparison, since got is filled by the other thread without a
  // lock.
  reader.join();
  EXPECT_TRUE(got == bytes);
}

TEST(SocketExchangeTest, SelectSetHoldsTheConnectedSocketsWaitingInOneDirection) {
  // Exchange can be neither copied nor moved, so the vector holds pointers. The objects must live
  // to the end of the test, as destroying one closes its peer.
  std::vector<std::unique_ptr<Exchange>> made;
  std::vector<SocketRef> sockets;
  const uint32_t states[] = {BRSocket::AWAITING_RECV, BRSocket::SEND_TIMEOUT,
                             BRSocket::RECV_TIMEOUT, BRSocket::SEND_COMPLETE,
                             BRSocket::AWAITING_RECV};
  for (uint32_t s : states) {
    made.push_back(std::make_unique<Exchange>());
    made.back()->socket->setState(s);
    sockets.push_back(made.back()->socket);
  }
  sockets.back()->close();
  std::vector<pollfd> set;
  int maxFd = 0;
  BRSocketMgr::buildSelectSet(sockets, set, &maxFd, false);
  // Sockets 0 and 2 wait to receive. Socket 1 waits to send, 3 has finished, and 4 has a receiving
  // state but is closed.
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].fd, sockets[0]->getFd());
  EXPECT_EQ(set[1].fd, sockets[2]->getFd());
  EXPECT_EQ(set[0].events, POLLIN);
  EXPECT_EQ(maxFd, std::max(sockets[0]->getFd(), sockets[2]->getFd()));
  // The same vector is passed again and must be refilled, not appended to: two entries become one,
  // for socket 1.
  BRSocketMgr::buildSelectSet(sockets, set, &maxFd, true);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].events, POLLOUT);
  BRSocketMgr::buildSelectSet({sockets[3], sockets[4]}, set, &maxFd, false);
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(maxFd, -1);

  // Only the socket whose peer wrote is ready.
  made[2]->peerSends("x");
  std::vector<SocketRef> ready;
  CountdownTimer timer(1);
  ASSERT_EQ(BRSocketMgr::select(sockets, ready, timer, false), OK);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0], sockets[2]);
  CountdownTimer quiet(0.05);
  EXPECT_EQ(sockets[0]->waitReady(quiet, false), EC_SELECT_TIMEOUT);
}

}  // namespace
}  // namespace BRSearchUtil

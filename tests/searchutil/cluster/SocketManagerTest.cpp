#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/SocketPtrList.h"
#include "searchutil/io/AcceptedConnection.h"
#include "tests/support/Loopback.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

// Connected loopback pairs: the far ends go to the socket manager, the near
// ends play the peers.
class LoopbackPairs {
 public:
  LoopbackPairs() : listener_(testsupport::listenOnLoopback(port_, 128)) {
    if (listener_ < 0) ADD_FAILURE() << "no loopback listener";
  }
  ~LoopbackPairs() {
    for (int fd : peers_) ::close(fd);
    ::close(listener_);
  }
  // The peer's end; the other end is handed out through far.
  int open(int& far) {
    const int near = testsupport::connectToLoopback(port_);
    if (near < 0) ADD_FAILURE() << "no loopback connection";
    far = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    peers_.push_back(near);
    return near;
  }

 private:
  int port_ = 0;
  int listener_;
  std::vector<int> peers_;
};

std::string message(uint32_t type, const std::string& payload, bool oneWay = true) {
  BRMsg m(type, BRMsg::Version{}, payload.data(), static_cast<uint32_t>(payload.size()), nullptr,
          oneWay);
  return std::string(reinterpret_cast<const char*>(m.getBuffer()), m.getTotalLength());
}

void sendAll(int fd, const std::string& bytes) {
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(bytes.size()));
}

// Whether the manager closed its end within the time: the peer reads the end
// of the stream, or a reset when unread bytes were left behind.
bool closedByManager(int fd, int milliseconds) {
  pollfd entry{fd, POLLIN, 0};
  if (::poll(&entry, 1, milliseconds) <= 0) return false;
  char c;
  ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

std::string nextPayload(uint32_t type) {
  std::unique_ptr<BRMsg> got;
  if (BRMessageMgr::instance()->dequeue(type, got, 5) != OK) return "<nothing>";
  String payload;
  got->getPayload(payload);
  got->setState(BRMsg::MSG_DONE);
  return std::string(payload, payload.getLength());
}

TEST(SocketManagerTest, BadPeersCostOnlyTheirOwnSockets) {
  BRSocketMgr* manager = BRSocketMgr::instance();
  ASSERT_NE(manager, nullptr);
  LoopbackPairs pairs;
  constexpr int kPeers = 70;  // more than one select set used to hold
  std::vector<int> peers;
  for (int i = 0; i < kPeers; ++i) {
    int far = -1;
    peers.push_back(pairs.open(far));
    ASSERT_TRUE(manager->addIncomingSocket(far, true));
  }
  int garbage = peers[0];
  int cutOff = peers[1];
  int tooShort = peers[2];
  int good = peers[kPeers - 1];

  sendAll(garbage, std::string(40, 'G'));
  std::string pending = message(BRMsg::MSG_HEARTBEAT, "late but whole");
  sendAll(cutOff, pending.substr(0, 40));
  sendAll(tooShort, "MSG 1.0 40                     \n" + std::string(8, '\0'));
  sendAll(good, message(BRMsg::MSG_HEARTBEAT, "from the last peer"));

  EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "from the last peer");
  EXPECT_TRUE(closedByManager(garbage, 3000));
  EXPECT_TRUE(closedByManager(tooShort, 3000));
  EXPECT_FALSE(closedByManager(cutOff, 600));  // a silent peer just waits

  sendAll(cutOff, pending.substr(40));
  EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "late but whole");
  sendAll(good, message(BRMsg::MSG_HEARTBEAT, "again"));
  EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "again");
}

// Reads the first line of a connection's first message, as a node's listener
// does, and hands the connection on.
BRSocket::Incoming handOver(int accepted) {
  AcceptedConnection connection(accepted, "127.0.0.1");
  connection.stream.setTimeout(2e6F);
  char line[BRMsg::FIRST_LINE_LENGTH + 1] = {};
  if (connection.stream.gets(line, sizeof line) != OK) return BRSocket::Incoming::NOT_TAKEN;
  line[std::strcspn(line, "\n")] = '\0';
  connection.note = line;
  return BRSocket::createIncomingSocket(connection);
}

TEST(SocketManagerTest, MessagesSentWithTheFirstOfAnAcceptedConnectionArriveWhole) {
  ASSERT_NE(BRSocketMgr::instance(), nullptr);
  LoopbackPairs pairs;
  const std::string first = message(BRMsg::MSG_HEARTBEAT, "first");
  const std::string second = message(BRMsg::MSG_HEARTBEAT, "second");
  struct Case {
    const char* what;
    size_t sentWithFirst;  // bytes of the second message in the first write
  } cases[] = {
      {"two heartbeats in one write", second.size()},
      {"the second cut after 30 bytes", 30},
  };
  for (const Case& c : cases) {
    int accepted = -1;
    int peer = pairs.open(accepted);
    sendAll(peer, first + second.substr(0, c.sentWithFirst));
    ASSERT_EQ(handOver(accepted), BRSocket::Incoming::KEPT) << c.what;
    EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "first") << c.what;
    sendAll(peer, second.substr(c.sentWithFirst));
    EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "second") << c.what;
    sendAll(peer, message(BRMsg::MSG_HEARTBEAT, "third"));
    EXPECT_EQ(nextPayload(BRMsg::MSG_HEARTBEAT), "third") << c.what;
  }
}

// After each answer the caller does what it says: it closes the descriptor
// only when it is left with it. The number must then have been closed once:
// a file opened after the call, which may get the same number, stays usable.
TEST(SocketManagerTest, EachAnswerToAnAcceptedConnectionSaysWhoClosesIt) {
  using Incoming = BRSocket::Incoming;
  ASSERT_NE(BRSocketMgr::instance(), nullptr);
  LoopbackPairs pairs;
  testsupport::TempDir dir;
  const std::string heartbeat = message(BRMsg::MSG_HEARTBEAT, "beat");
  const std::string ping = message(BRMsg::MSG_PING, "", false);
  std::string unknownType = heartbeat;
  unknownType.replace(BRMsg::FIRST_LINE_LENGTH, 4, 4, '\0');
  struct Case {
    const char* what;
    std::string sent;
    bool peerCloses;
    bool listsShutDown;
    Incoming answer;
    uint32_t queued;  // the type of the message handed on, 0 for none
  } cases[] = {
      {"a heartbeat", heartbeat, false, false, Incoming::KEPT, BRMsg::MSG_HEARTBEAT},
      {"a ping, which expects an answer", ping, false, false, Incoming::KEPT, BRMsg::MSG_PING},
      {"a first line without a length", std::string(31, 'G') + "\n", false, false,
       Incoming::NOT_TAKEN, 0},
      {"a message that its peer cuts short", heartbeat.substr(0, 40), true, false,
       Incoming::NOT_TAKEN, 0},
      {"a message of no known type", unknownType, false, false, Incoming::CLOSED, 0},
      {"a ping while the lists are shut down", ping, false, true, Incoming::CLOSED, 0},
      {"a heartbeat while the lists are shut down", heartbeat, false, true, Incoming::CLOSED,
       BRMsg::MSG_HEARTBEAT},
  };
  for (const Case& c : cases) {
    int accepted = -1;
    int peer = pairs.open(accepted);
    sendAll(peer, c.sent);
    if (c.peerCloses) ::shutdown(peer, SHUT_WR);
    if (c.listsShutDown) BRSocketMgr::shutdownLocked();
    Incoming answer = handOver(accepted);
    if (c.listsShutDown) BRSocketMgr::restartLocked();
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(::fcntl(accepted, F_GETFD) != -1, answer != Incoming::CLOSED) << c.what;

    // The unrelated file takes the lowest free number from the connection's
    // on: the connection's own, once that is closed.
    int file = ::open(dir.file("unrelated").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    int unrelated = ::fcntl(file, F_DUPFD_CLOEXEC, accepted);
    ::close(file);
    ASSERT_GE(unrelated, 0);
    if (answer == Incoming::NOT_TAKEN) ::close(accepted);
    if (c.queued != 0) {
      EXPECT_NE(nextPayload(c.queued), "<nothing>") << c.what;
    }
    EXPECT_EQ(::write(unrelated, "x", 1), 1) << c.what;
    ::close(unrelated);
  }
}

TEST(SocketManagerTest, EngineAnswersForEmptyAndIdleSets) {
  BRSocketMgr* manager = BRSocketMgr::instance();
  ASSERT_NE(manager, nullptr);
  CountdownTimer timer(1);
  EXPECT_EQ(manager->sendRecv({}, true, timer, 0, false), EC_NO_GOOD_SOCKETS);
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  auto idle = std::make_shared<BRSocket>(ends[0]);
  idle->setState(BRSocket::SEND_COMPLETE);
  std::vector<SocketRef> ready;
  EXPECT_EQ(manager->select({idle}, ready, timer, false), EC_NO_DESCRIPTORS_REMAINING);
  ::close(ends[1]);
  EXPECT_EQ(BRSocket::socketStateAsString(4096), "BAD STATE");
  EXPECT_EQ(BRSocket::socketStateAsString(3), "BAD STATE");
  EXPECT_EQ(BRSocket::socketStateAsString(32), "EOF");
}

struct PairedSocket {
  SocketRef socket;
  int peer = -1;
};

PairedSocket paired(const char* name) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  auto s = std::make_shared<BRSocket>(ends[0]);
  s->setPeerName(name);
  return {s, ends[1]};
}

TEST(SocketManagerTest, SortedListKeepsTenIdleSocketsAndDropsMarkedOnes) {
  SortedSocketPtrList list(10);
  BRNode node("n1", 0, 0, 0);
  std::vector<PairedSocket> made;
  for (int i = 0; i < 11; ++i) {
    made.push_back(paired("n1"));
    ASSERT_EQ(list.add(made.back().socket, false), OK);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.makeAvailable(made[i].socket), OK);
  EXPECT_EQ(list.makeAvailable(made[10].socket), EC_MAX_SOCKETS_EXCEEDED);
  EXPECT_EQ(made[10].socket->getFd(), BRSocket::NOT_CONNECTED);

  // A socket whose peer went away is skipped and dropped.
  ::close(made[0].peer);
  made[0].peer = -1;
  SocketRef out;
  ASSERT_EQ(list.find(node, out), OK);
  EXPECT_EQ(out, made[1].socket);
  EXPECT_FALSE(list.containsSocket(made[0].socket));

  // Dropping the node closes its idle sockets at once and the one in use when
  // it comes back, never before.
  list.removeNode(node);
  EXPECT_EQ(list.availableCount(), 0u);
  EXPECT_NE(out->getFd(), BRSocket::NOT_CONNECTED);
  EXPECT_EQ(list.makeAvailable(out), OK);
  EXPECT_EQ(out->getFd(), BRSocket::NOT_CONNECTED);
  EXPECT_EQ(list.socketCount(), 0u);
  EXPECT_EQ(list.find(node, out), EC_SOCKET_NOT_IN_LIST);

  PairedSocket late = paired("n1");
  ASSERT_EQ(list.makeAllUnavailable(), OK);
  EXPECT_EQ(list.add(late.socket, true), EC_SHUTTING_DOWN);
  EXPECT_EQ(late.socket->getFd(), BRSocket::NOT_CONNECTED);
  list.reopen();
  PairedSocket again = paired("n1");
  EXPECT_EQ(list.add(again.socket, true), OK);
  for (PairedSocket& p : made) ::close(p.peer);
  ::close(late.peer);
  ::close(again.peer);
}

}  // namespace
}  // namespace BRSearchUtil

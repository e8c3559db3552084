#include "searchutil/cluster/BRSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "searchutil/cluster/BRManagedBuffer.h"
#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/cluster/SocketPtrList.h"
#include "searchutil/io/AcceptedConnection.h"
#include "searchutil/io/HandshakeSettings.h"
#include "searchutil/io/SocketUtil.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

void note(int level, const String& text, const char* component = "BRSocket") {
  Logger::log(level, text, __FILE__, __LINE__, String(component), nullptr);
}

String errnoText(const char* what) { return String(what) + ": errno " + String(errno); }

constexpr std::array<const char*, 12> kStateNames = {
    "UNKNOWN",      "SEND_ERROR", "RECV_ERROR",    "SEND_TIMEOUT",
    "RECV_TIMEOUT", "EOF",        "AWAITING_SEND", "AWAITING_RECV",
    "SENDING",      "RECEIVING",  "RECV_COMPLETE", "SEND_COMPLETE",
};

int stateIndex(uint32_t s) {
  for (int i = 0; i < static_cast<int>(kStateNames.size()); ++i) {
    if (s == (1u << i)) return i;
  }
  return -1;
}

// Waits until fd is ready or the deadline passes; false on time-out or error.
bool waitFor(int fd, short events, double seconds) {
  CountdownTimer timer(seconds);
  for (;;) {
    pollfd entry{fd, events, 0};
    int ms = static_cast<int>(timer.remaining() * 1000.0 + 0.999);
    int n = ::poll(&entry, 1, ms);
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
    if (timer.expired()) return false;
  }
}

}  // namespace

BRSocket::BRSocket(const BRNode& node)
    : peerName(node.getName()), nodePort(node.getPort()), peerAddress(node.getAddress()) {}

BRSocket::BRSocket(int descriptor) : fd(descriptor) {
  readAddresses();
  peerName = SocketUtil::convertIPv4ToDottedQuad(peerAddress);
}

BRSocket::BRSocket(const String& host, unsigned short port) : nodePort(port) {
  lastError = SocketUtil::resolveHost(host, peerAddress) == 0 ? OK : ERROR;
  if (lastError == OK) {
    BRNode node;
    if (ClusterMonitor::instance()->getNodeByAddress(peerAddress, port, node) == 0) {
      peerName = node.getName();
    } else {
      lastError = EC_INCORRECT_CLUSTER_ADDRESS;
    }
  }
  if (lastError != OK) state = SOCKET_FAILED;
}

BRSocket::BRSocket(AcceptedConnection& connection) {
  String bytes = getFirstLine(connection, true) + "\n";
  uint32_t total = parseFirstLine(bytes, bytes.getLength());
  if (total < BRMsg::HEADER_LENGTH || total > MAX_MESSAGE_LENGTH) {
    state = RECV_ERROR;
    return;
  }
  while (bytes.getLength() < total) {
    char c = 0;
    if (connection.stream.getc(c) != OK) break;
    bytes += c;
  }
  if (bytes.getLength() < total) {
    state = RECV_ERROR;
    return;
  }
  // A peer may send several messages in one go; what the stream read past
  // this one begins the next.
  String ahead;
  fd = connection.stream.release(ahead);
  const auto* carried = reinterpret_cast<const unsigned char*>(static_cast<const char*>(ahead));
  carriedBytes.assign(carried, carried + ahead.getLength());
  readAddresses();
  peerName = SocketUtil::convertIPv4ToDottedQuad(peerAddress);
  makeNonBlocking();
  setReceiveBuffer(bytes);
  state = RECEIVING;
}

String BRSocket::getFirstLine(const AcceptedConnection& connection, bool raw) {
  return raw ? connection.note : connection.note.trimmed();
}

BRSocket::Incoming BRSocket::createIncomingSocket(AcceptedConnection& connection) {
  BRSocketMgr* manager = BRSocketMgr::instance();
  if (manager == nullptr) return Incoming::NOT_TAKEN;
  auto s = std::make_shared<BRSocket>(connection);
  if (s->getFd() == NOT_CONNECTED) return Incoming::NOT_TAKEN;
  s->setState(RECV_COMPLETE);
  bool kept = false;
  if (std::unique_ptr<BRMsg> message = s->takePendingMessage()) {
    // The socket is in the incoming list, bound to the message; nobody else
    // has it yet, so the message can go at once.
    kept = true;
    if (!BRMessageMgr::instance()->enqueueAsIncomingMsg(message)) {
      note(0, "couldn't enqueue message");
      message->setState(BRMsg::MSG_DONE);
    }
  } else if (s->getState() == AWAITING_RECV && s->getOwnerList() == nullptr) {
    kept = manager->addIncoming(s, true);
  }
  if (kept) return Incoming::KEPT;
  // No list holds the socket (it failed, or a list refused and closed it):
  // its descriptor is closed here, once, before the caller hears of it.
  s->close();
  return Incoming::CLOSED;
}

BRSocket::~BRSocket() {
  BRManagedBuffer::destroy(receiveBuffer);
  if (fd != NOT_CONNECTED) ::close(fd);
}

void BRSocket::readAddresses() {
  sockaddr_in local{};
  sockaddr_in peer{};
  socklen_t length = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
    localPort = ntohs(local.sin_port);
  }
  length = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
    peerAddress = ntohl(peer.sin_addr.s_addr);
    peerPort = ntohs(peer.sin_port);
  }
}

ErrorCode BRSocket::connect(double timeoutSeconds) {
  lastError = SOCKET_CONNECT_FAILED;
  if (fd != NOT_CONNECTED || peerAddress == 0 || nodePort == 0) return lastError;
  String ackWord;
  if (HandshakeSettings::acknowledgementWord(ackWord, errorText) != OK) return lastError;

  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    errorText = errnoText("socket");
    return lastError = (errno == EMFILE || errno == ENFILE) ? NO_MORE_FDS : SOCKET_OPEN_FAILED;
  }
  fd = s;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(nodePort);
  address.sin_addr.s_addr = htonl(peerAddress);
  int r;
  do {
    r = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } while (r != 0 && errno == EINTR);
  if (r != 0 && errno == EINPROGRESS) {
    int pending = 0;
    socklen_t length = sizeof pending;
    if (!waitFor(fd, POLLOUT, timeoutSeconds) ||
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) != 0 || pending != 0) {
      errno = pending;
      r = -1;
    } else {
      r = 0;
    }
  }
  if (r != 0) {
    errorText = errnoText("connect");
    close();
    return lastError = SOCKET_CONNECT_FAILED;
  }
  ErrorCode greeting = readGreeting(timeoutSeconds);
  if (greeting != OK) {
    close();
    return lastError = greeting;
  }
  readAddresses();
  return lastError = OK;
}

// The greeting is one line of at most 31 bytes that must begin with the
// acknowledgement word. It is read byte by byte, so that nothing after the
// line is taken from the connection.
ErrorCode BRSocket::readGreeting(double timeoutSeconds) {
  String ackWord;
  if (HandshakeSettings::acknowledgementWord(ackWord, errorText) != OK) {
    return SOCKET_CONNECT_FAILED;
  }
  char line[32] = {};
  unsigned count = 0;
  CountdownTimer timer(timeoutSeconds);
  while (count < 31) {
    char c = 0;
    ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 1) {
      line[count++] = c;
      if (c == '\n') break;
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      errorText = errnoText("recv");
      return SOCKET_READ_FAILED;
    }
    if (!waitFor(fd, POLLIN, timer.remaining())) {
      errorText = "no greeting from node";
      return SOCKET_TIMEOUT;
    }
  }
  if (count < ackWord.getLength() ||
      std::memcmp(line, static_cast<const char*>(ackWord), ackWord.getLength()) != 0) {
    errorText = "unexpected greeting from node";
    return SOCKET_CONNECT_FAILED;
  }
  return OK;
}

ErrorCode BRSocket::makeNonBlocking() {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    note(3, "WSAIoctl in addIncomingSocket returned an error!", "SocketManager");
    return ERROR;
  }
  return OK;
}

ErrorCode BRSocket::close() {
  lastError = OK;
  if (fd != NOT_CONNECTED && ::close(fd) != 0 && errno != EINTR) {
    errorText = errnoText("close");
    lastError = SOCKET_CLOSE_FAILED;
  }
  fd = NOT_CONNECTED;
  return lastError;
}

bool BRSocket::setState(uint32_t s) {
  state.store(s, std::memory_order_relaxed);
  if (s == RECV_COMPLETE && currentMessage == nullptr) handOnUnaskedMessage();
  return stateIndex(s) >= 0;
}

// A message that arrived without a waiting sender goes to the message queue.
// A one-way message leaves the socket free for the next one; one that expects
// an answer keeps the socket bound to it until the answer has gone out, and
// is queued by the receiving thread once it has let go of the socket.
void BRSocket::handOnUnaskedMessage() {
  if (receiveBuffer == nullptr || receiveBuffer->getSize() == 0) {
    state = SOCKET_FAILED;
    return;
  }
  SocketRef self = shared_from_this();
  auto message = std::make_unique<BRMsg>(*receiveBuffer, self);
  if (!message->isValid()) {
    note(0, "Couldn't allocate new BRMsg object, or it parsed incorrectly!");
    state = RECV_ERROR;
    return;
  }
  if (!message->isOneWay()) {
    BRSocketMgr* manager = BRSocketMgr::existingInstance();
    if (getOwnerList() == nullptr && (manager == nullptr || !manager->addIncoming(self, false))) {
      state = SOCKET_FAILED;
      return;
    }
    pendingMessage = std::move(message);
    return;
  }
  clearReceiveBuffer();
  state = AWAITING_RECV;
  if (!BRMessageMgr::instance()->enqueueAsIncomingMsg(message)) {
    note(0, "couldn't enqueue message");
  }
}

std::unique_ptr<BRMsg> BRSocket::takePendingMessage() { return std::move(pendingMessage); }

ErrorCode BRSocket::waitReady(CountdownTimer& timer, bool forSend) {
  std::vector<SocketRef> ready;
  return BRSocketMgr::select({shared_from_this()}, ready, timer, forSend);
}

// Writes what the peer takes now: OK when all is sent, EC_AGAIN when it
// takes no more for the moment.
ErrorCode BRSocket::sendOnce() {
  while (sendOffset < sendLength) {
    ssize_t n =
        ::send(fd, sendData + sendOffset, sendLength - sendOffset, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sendOffset += static_cast<uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return EC_AGAIN;
    errorText = errnoText("send");
    return SOCKET_SEND_ERROR;
  }
  return OK;
}

ErrorCode BRSocket::sendBuffer(CountdownTimer& timer) {
  if (sendData == nullptr || sendLength == 0) {
    state = SEND_ERROR;
    return SOCKET_SEND_ERROR;
  }
  for (;;) {
    if (sendOffset == sendLength) {
      state = SEND_COMPLETE;
      return OK;
    }
    state = SENDING;
    ErrorCode r = sendOnce();
    if (r == SOCKET_SEND_ERROR) {
      state = SEND_ERROR;
      return r;
    }
    if (r == EC_AGAIN) {
      state = SEND_TIMEOUT;
      if (timer.expired()) return EC_SOCKET_SEND_TIMEOUT;
      ErrorCode wait = waitReady(timer, true);
      if (wait != OK) return wait;
    }
  }
}

bool BRSocket::ensureReceiveBuffer() {
  if (receiveBuffer != nullptr) return true;
  BRSocketMgr* manager = BRSocketMgr::existingInstance();
  if (manager == nullptr) return false;
  receiveBuffer = BRManagedBuffer::create(manager->getBlockMgr(), RECEIVE_BUFFER_BYTES);
  return receiveBuffer != nullptr;
}

bool BRSocket::isMidMessage() const {
  return receiveBuffer != nullptr && receiveBuffer->getSize() > 0 && getState() != RECV_COMPLETE;
}

bool BRSocket::receiveOverdue() const {
  return isMidMessage() && std::chrono::steady_clock::now() - receiveStart >
                               std::chrono::duration<double>(BRSocketMgr::getReceiveTimeout());
}

// One receive of at most `wanted` bytes (never more than a pool block),
// appended to the receive buffer.
ErrorCode BRSocket::receiveOnce(uint32_t wanted, uint32_t& got) {
  unsigned char chunk[BRSocketMgr::BLOCK_SIZE];
  got = 0;
  if (receiveBuffer == nullptr) return SOCKET_RECV_ERROR;
  wanted = std::min<uint32_t>(wanted, sizeof chunk);
  if (!carriedBytes.empty()) {
    // They arrived before anything that the descriptor still holds.
    got = std::min<uint32_t>(wanted, static_cast<uint32_t>(carriedBytes.size()));
    ErrorCode r = keepReceived(carriedBytes.data(), got);
    carriedBytes.erase(carriedBytes.begin(), carriedBytes.begin() + got);
    return r;
  }
  for (;;) {
    ssize_t n = ::recv(fd, chunk, wanted, MSG_DONTWAIT);
    if (n > 0) {
      got = static_cast<uint32_t>(n);
      return keepReceived(chunk, got);
    }
    if (n == 0) return EC_SOCKET_CLOSED;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return EC_AGAIN;
    errorText = errnoText("recv");
    return SOCKET_RECV_ERROR;
  }
}

// Appends received bytes; the first of a message starts its clock.
ErrorCode BRSocket::keepReceived(const unsigned char* bytes, uint32_t count) {
  if (receiveBuffer->getSize() == 0) receiveStart = std::chrono::steady_clock::now();
  return receiveBuffer->append(bytes, count) == count ? OK : SOCKET_RECV_ERROR;
}

ErrorCode BRSocket::recvBytes(uint32_t total, uint32_t received, CountdownTimer& timer,
                              bool complete) {
  // The first receive goes ahead even on a countdown that has run out: that
  // is how the manager takes what a ready peer has sent.
  bool first = true;
  while (received < total && (first || !timer.expired())) {
    first = false;
    state = RECEIVING;
    uint32_t got = 0;
    ErrorCode r = receiveOnce(total - received, got);
    if (r == EC_AGAIN) {
      state = RECV_TIMEOUT;
      ErrorCode wait = waitReady(timer, false);
      if (wait != OK) return wait;
      continue;
    }
    if (r == EC_SOCKET_CLOSED) {
      state = SOCKET_EOF;
      return r;
    }
    if (r != OK) {
      state = RECV_ERROR;
      return SOCKET_RECV_ERROR;
    }
    received += got;
  }
  if (received > total) {
    note(2, "socket overflow error");
    state = RECV_ERROR;
    return EC_SOCKET_RECV_OVERFLOW;
  }
  if (received == total && complete) {
    // Handing on an unasked message may free the socket (one-way) or find
    // that the message does not parse.
    setState(RECV_COMPLETE);
    uint32_t after = getState();
    return after == RECV_ERROR || after == SOCKET_FAILED ? SOCKET_RECV_ERROR : OK;
  }
  if (received == total && getState() == RECEIVING) return OK;
  state = RECV_TIMEOUT;
  return EC_SOCKET_RECV_TIMEOUT;
}

ErrorCode BRSocket::recvMessageBeginning(uint32_t* totalLength, CountdownTimer& timer) {
  *totalLength = 0;
  ErrorCode r = recvBytes(BRMsg::FIRST_LINE_LENGTH, getReceivedLength(), timer, false);
  if (r != OK) {
    // A peer that has not sent the whole line yet is no failure.
    if (getState() != RECV_TIMEOUT) {
      note(0, "recvMessageBeginning returned error, socket in state " +
                  socketStateAsString(getState()));
    }
    return r;
  }
  char line[BRMsg::FIRST_LINE_LENGTH + 1] = {};
  if (readReceived(line, BRMsg::FIRST_LINE_LENGTH) < BRMsg::FIRST_LINE_LENGTH) {
    note(0, "recvMessageBeginning bad buffer!");
    return OK;
  }
  *totalLength = parseFirstLine(line, BRMsg::FIRST_LINE_LENGTH);
  return OK;
}

ErrorCode BRSocket::recvMessage(CountdownTimer& timer) {
  if (!isMidMessage()) {
    if (!ensureReceiveBuffer()) {
      state = RECV_ERROR;
      return SOCKET_RECV_ERROR;
    }
    receiveBuffer->clear();
    expectedLength = 0;
  }
  state = RECEIVING;
  if (expectedLength == 0) {
    uint32_t total = 0;
    ErrorCode r = recvMessageBeginning(&total, timer);
    if (r != OK) return r;
    if (total < BRMsg::HEADER_LENGTH || total > MAX_MESSAGE_LENGTH) {
      note(0, "first line of message parse error!");
      receiveBuffer->clear();
      state = RECV_ERROR;
      return SOCKET_RECV_ERROR;
    }
    expectedLength = total;
    state = RECEIVING;
  }
  return recvBytes(expectedLength, getReceivedLength(), timer, true);
}

bool BRSocket::isEof() {
  state = AWAITING_RECV;
  if (fd == NOT_CONNECTED) return true;
  pollfd entry{fd, POLLIN, 0};
  int n;
  do {
    n = ::poll(&entry, 1, 0);
  } while (n < 0 && errno == EINTR);
  return n != 0;
}

uint32_t BRSocket::setSendBuffer(const void* data, uint32_t length, bool owns) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  ownsSendBuffer = owns && bytes != nullptr && length != 0;
  if (ownsSendBuffer) {
    std::vector<unsigned char> copy(bytes, bytes + length);
    ownedSendBytes.swap(copy);
    bytes = ownedSendBytes.data();
  } else {
    ownedSendBytes = {};
  }
  sendData = bytes == nullptr || length == 0 ? nullptr : bytes;
  sendLength = sendData == nullptr ? 0 : length;
  sendOffset = 0;
  return sendLength;
}

void BRSocket::setReceiveBuffer(const String& bytes) {
  setReceiveBuffer(static_cast<const char*>(bytes), bytes.getLength());
}

void BRSocket::setReceiveBuffer(const void* data, uint32_t length) {
  BRManagedBuffer::destroy(receiveBuffer);
  expectedLength = 0;
  if (ensureReceiveBuffer()) receiveBuffer->append(data, length);
}

void BRSocket::clearReceiveBuffer() {
  if (receiveBuffer != nullptr) receiveBuffer->clear();
  expectedLength = 0;
}

uint32_t BRSocket::readReceived(void* dst, uint32_t n) {
  return receiveBuffer == nullptr ? 0 : receiveBuffer->readFromStart(dst, n);
}

uint32_t BRSocket::getReceivedLength() const {
  return receiveBuffer == nullptr ? 0 : receiveBuffer->getSize();
}

uint32_t BRSocket::getReceivedPayloadLength() const {
  uint32_t length = getReceivedLength();
  return length > BRMsg::HEADER_LENGTH ? length - BRMsg::HEADER_LENGTH : 0;
}

uint32_t BRSocket::getReceivedPayload(String& out) const {
  out = "";
  return receiveBuffer == nullptr ? 0 : receiveBuffer->copyTo(out, BRMsg::HEADER_LENGTH);
}

uint32_t BRSocket::copyReceivedPayload(void* dst, uint32_t max) const {
  String payload;
  uint32_t length = std::min(getReceivedPayload(payload), max);
  std::memcpy(dst, static_cast<const char*>(payload), length);
  return length;
}

String BRSocket::toString() {
  char text[256];
  std::snprintf(text, sizeof text, "address=%p, fd=%d, server=%s:%u, localPort=%u, state=%s",
                static_cast<void*>(this), fd, static_cast<const char*>(peerName),
                unsigned{nodePort}, unsigned{localPort},
                static_cast<const char*>(socketStateAsString(getState())));
  description = String(text) + ", msg pointer = ";
  std::snprintf(text, sizeof text, "%p", static_cast<void*>(currentMessage));
  description += text;
  return description;
}

uint32_t BRSocket::parseFirstLine(const char* data, uint32_t length) {
  const char* end = static_cast<const char*>(std::memchr(data, '\n', length));
  if (end == nullptr || end - data < 4 || std::memcmp(data, "MSG ", 4) != 0) return 0;
  const char* dot = static_cast<const char*>(std::memchr(data, '.', end - data));
  if (dot == nullptr) return 0;
  const char* blank = static_cast<const char*>(std::memchr(dot, ' ', end - dot));
  if (blank == nullptr) return 0;
  uint64_t total = 0;
  for (const char* p = blank + 1; p < end && *p >= '0' && *p <= '9'; ++p) {
    total = total * 10 + static_cast<uint64_t>(*p - '0');
    if (total > 0xFFFFFFFFu) return 0;
  }
  return static_cast<uint32_t>(total);
}

String BRSocket::socketStateAsString(uint32_t s) {
  int i = stateIndex(s);
  return i < 0 ? String("BAD STATE") : String(kStateNames[i]);
}

bool BRSocket::lessThan(const BRSocket* a, const BRSocket* b) {
  int order = ::strcasecmp(a->peerName, b->peerName);
  if (order != 0) return order < 0;
  return a->nodePort < b->nodePort;
}

bool BRSocket::sameNode(const BRSocket* a, const BRSocket* b) {
  return ::strcasecmp(a->peerName, b->peerName) == 0;
}

}  // namespace BRSearchUtil

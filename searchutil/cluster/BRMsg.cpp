/*
 * Builds, parses and transports messages made of a fixed-length header and a payload. A new
 * message is written into one contiguous buffer by setPayload; a received one is checked by parse,
 * and failure leaves it in MSG_ERROR without a buffer. send picks nodes and obtains sockets, recv
 * then collects the answers on those same sockets, and both leave their outcome in state and
 * result. Each bound socket points back to its message, so the methods that move or drop sockets
 * must keep that link in step. createReply passes the sockets of a request on to its answer.
 */
#include "searchutil/cluster/BRMsg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "searchutil/cluster/BRManagedBuffer.h"
#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRSocket.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

void note(const char* text) {
  static const String component("BRMessage");
  Logger::log(0, text, __FILE__, __LINE__, component, nullptr);
}

// Shifting makes the result independent of the machine's byte order: 0x01020304 is stored as the
// bytes 1, 2, 3, 4.
void putBigEndian(unsigned char* out, uint32_t value) {
  out[0] = static_cast<unsigned char>(value >> 24);
  out[1] = static_cast<unsigned char>(value >> 16);
  out[2] = static_cast<unsigned char>(value >> 8);
  out[3] = static_cast<unsigned char>(value);
}

uint32_t getBigEndian(const unsigned char* in) {
  // The bytes are widened before the shift, because a plain byte becomes a signed int and a value
  // of 128 or more shifted by 24 would not fit in it.
  return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | in[3];
}

// Reads "MSG major.minor " from the first line; false unless both numbers are there.
bool readVersion(const unsigned char* data, uint32_t& major, uint32_t& minor) {
  const unsigned char* p = data + 4;
  // Stops short of the line feed that closes the first line.
  const unsigned char* end = data + BRMsg::FIRST_LINE_LENGTH - 1;
  if (std::memcmp(data, "MSG ", 4) != 0) return false;
  auto number = [&](uint32_t& out) {
    uint64_t value = 0;
    const unsigned char* start = p;
    while (p < end && *p >= '0' && *p <= '9') {
      value = value * 10 + (*p++ - '0');
      // Checked after every digit, so the 64-bit value cannot wrap however many digits follow;
      // 4294967295 passes and 4294967296 is refused.
      if (value > 0xFFFFFFFFu) return false;
    }
    out = static_cast<uint32_t>(value);
    return p > start;
  };
  uint32_t a = 0;
  uint32_t b = 0;
  if (!number(a) || p >= end || *p != '.') return false;
  ++p;
  if (!number(b)) return false;
  // The results are written only after both numbers were read, so a failed call leaves the
  // caller's values alone.
  major = a;
  minor = b;
  return true;
}

struct StateName {
  uint32_t state;
  const char* name;
};
constexpr std::array<StateName, 7> kStateNames = {{
    {BRMsg::MSG_UNKNOWN, "UNKNOWN"},
    {BRMsg::MSG_ERROR, "ERROR"},
    {BRMsg::MSG_SEND_COMPLETE, "SEND_COMPLETE"},
    {BRMsg::MSG_SEND_INCOMPLETE, "SEND_INCOMPLETE"},
    {BRMsg::MSG_RECV_COMPLETE, "RECV_COMPLETE"},
    {BRMsg::MSG_RECV_INCOMPLETE, "RECV_INCOMPLETE"},
    {BRMsg::MSG_DONE, "DONE"},
}};

}  // namespace

BRMsg::BRMsg(uint32_t msgType, const Version& version, const void* payload, uint32_t length,
             const SocketRef& socket, bool oneWay)
    : type(msgType), majorVersion(version.major), minorVersion(version.minor), valid(true) {
  // Must come before setPayload, which writes the flags into the header.
  if (oneWay) flags |= ONE_WAY;
  setPayload(payload, length);
  // A one-way message expects no answer and is therefore not tied to the socket.
  if (socket && !oneWay) bindSocket(socket);
}

BRMsg::BRMsg(const BRManagedBuffer& received, const SocketRef& socket) {
  String bytes;
  // The pool chain is scattered over blocks, while parse needs contiguous bytes. The string is
  // local to this constructor, so parse is told to copy.
  received.copyTo(bytes, 0);
  valid = parse(reinterpret_cast<const unsigned char*>(static_cast<const char*>(bytes)),
                bytes.getLength(), true);
  parseReceived(socket);
}

// Without copy the message points into the caller's bytes, which must then outlive it or last
// until setPayload or setOneWay replaces the buffer.
BRMsg::BRMsg(const void* data, uint32_t length, const SocketRef& socket, bool copy) {
  valid = data != nullptr && parse(static_cast<const unsigned char*>(data), length, copy);
  parseReceived(socket);
}

BRMsg::~BRMsg() {
  // Sockets that were not handed back keep no pointer to a message that is gone.
  for (const SocketRef& s : sockets) {
    // A socket that meanwhile serves another message keeps its link to that one.
    if (s->getCurrentMessage() == this) s->setCurrentMessage(nullptr);
  }
}

// Shared end of both receiving constructors. A message that did not parse gets no socket, and its
// MSG_ERROR state makes the incoming queue refuse it.
void BRMsg::parseReceived(const SocketRef& socket) {
  if (!valid) {
    note("message constructed, but buffer didn't parse properly");
    dropBuffer();
    state = MSG_ERROR;
    return;
  }
  if (socket && !isOneWay()) bindSocket(socket);
}

void BRMsg::bindSocket(const SocketRef& socket) {
  sockets.push_back(socket);
  socket->setCurrentMessage(this);
}

// A message parses only when its whole header is there and the payload that
// the header announces lies within the bytes received.
bool BRMsg::parse(const unsigned char* data, uint32_t size, bool copy) {
  // Makes the fixed offsets below readable and keeps the later subtraction of HEADER_LENGTH from
  // going below zero.
  if (size < HEADER_LENGTH) return false;
  const void* lineFeed = std::memchr(data, '\n', FIRST_LINE_LENGTH);
  // The first line feed must be the last byte of the line; one that comes earlier, or none at all,
  // fails here.
  if (lineFeed != data + FIRST_LINE_LENGTH - 1) return false;
  uint32_t major = 0;
  uint32_t minor = 0;
  if (!readVersion(data, major, minor)) return false;
  uint32_t readType = getBigEndian(data + 32);
  uint32_t length = getBigEndian(data + 36);
  architecture = getBigEndian(data + 40);
  flags = getBigEndian(data + 44);
  majorVersion = major;
  minorVersion = minor;
  type = readType == 0 || readType >= MSG_TYPE_UNKNOWN ? MSG_TYPE_UNKNOWN : readType;
  if (type == MSG_TYPE_UNKNOWN) return false;
  // Compared by subtraction because HEADER_LENGTH + length could wrap around for a huge announced
  // length and then look small enough.
  if (length > size - HEADER_LENGTH) return false;
  payloadLength = length;
  // Bytes beyond the announced payload are left out of the message.
  totalLength = HEADER_LENGTH + length;
  if (copy) {
    replaceBuffer(std::vector<unsigned char>(data, data + totalLength));
  } else {
    dropBuffer();
    buffer = data;
  }
  return true;
}

void BRMsg::replaceBuffer(std::vector<unsigned char> bytes) {
  ownedBytes = std::move(bytes);
  // buffer points into ownedBytes, so it has to be set again whenever the vector is replaced.
  buffer = ownedBytes.data();
  ownsBuffer = true;
}

void BRMsg::dropBuffer() {
  ownedBytes = {};
  buffer = nullptr;
  ownsBuffer = false;
}

// Lays out a text line padded with spaces, then four big-endian words for type, payload length,
// architecture and flags at offsets 32, 36, 40 and 44, and eight zero bytes. The number in the
// text line counts header and payload together, while parse takes the length from offset 36.
void BRMsg::writeHeader(unsigned char* out, const Version& version, uint32_t msgType,
                        uint32_t length, uint32_t architectureWord, uint32_t headerFlags) {
  char line[FIRST_LINE_LENGTH + 1];
  std::snprintf(line, sizeof line, "%-32s", "");
  int n = std::snprintf(line, sizeof line, "MSG %u.%u %u", version.major, version.minor,
                        HEADER_LENGTH + length);
  // snprintf ended the text with a zero byte; turning it into a space joins the text to the blanks
  // written before, so no zero byte stays inside the line.
  if (n >= 0 && n < static_cast<int>(FIRST_LINE_LENGTH)) line[n] = ' ';
  std::memcpy(out, line, FIRST_LINE_LENGTH);
  out[FIRST_LINE_LENGTH - 1] = '\n';
  putBigEndian(out + 32, msgType);
  putBigEndian(out + 36, length);
  putBigEndian(out + 40, architectureWord);
  putBigEndian(out + 44, headerFlags);
  std::memset(out + 48, 0, 8);
}

// Builds the whole message anew, header included, and answers the total length, not that of the
// payload. Null data gives an empty payload whatever length says.
uint32_t BRMsg::setPayload(const void* data, uint32_t length) {
  if (data == nullptr) length = 0;
  std::vector<unsigned char> bytes(HEADER_LENGTH + length, 0);
  writeHeader(bytes.data(), getVersion(), type, length, BRMessageMgr::getArchitectureWord(), flags);
  if (length > 0) std::memcpy(bytes.data() + HEADER_LENGTH, data, length);
  // The old buffer goes only after the copy, so data may point into the message's present payload.
  replaceBuffer(std::move(bytes));
  payloadLength = length;
  totalLength = HEADER_LENGTH + length;
  return totalLength;
}

void BRMsg::setOneWay() {
  flags |= ONE_WAY;
  // Without a buffer only the flag is kept; the next setPayload writes it into the header.
  if (buffer == nullptr) return;
  // Bytes read in place are the caller's: the changed header goes into a copy.
  if (!ownsBuffer) replaceBuffer(std::vector<unsigned char>(buffer, buffer + totalLength));
  // Patches just the flags word; the payload and the other header fields stay as they are.
  putBigEndian(ownedBytes.data() + 44, flags);
}

String BRMsg::msgStateAsString(uint32_t s) {
  for (const StateName& entry : kStateNames) {
    if (entry.state == s) return entry.name;
  }
  // Reached for a value that is not in the table.
  return "BAD_STATE";
}

uint32_t BRMsg::getPayload(String& out) const {
  out = "";
  if (buffer == nullptr) return 0;
  out.append(buffer + HEADER_LENGTH, payloadLength);
  return payloadLength;
}

// Copies at most max bytes and answers the number copied, so a result equal to max may mean that
// the payload was cut short.
uint32_t BRMsg::copyPayload(void* dst, uint32_t max) const {
  if (buffer == nullptr) return 0;
  uint32_t n = std::min(max, payloadLength);
  std::memcpy(dst, buffer + HEADER_LENGTH, n);
  return n;
}

uint32_t BRMsg::copyMessage(void* dst, uint32_t max) const {
  if (buffer == nullptr) return 0;
  uint32_t n = std::min(max, totalLength);
  std::memcpy(dst, buffer, n);
  return n;
}

// Range check shared by the per-socket getters. For an index past the end each gives its own
// answer: 1 for the state, MSG_TYPE_UNKNOWN for the type, 0 for the payload length and -1 for the
// others.
const SocketRef* BRMsg::socketAt(uint32_t i) const {
  return i < sockets.size() ? &sockets[i] : nullptr;
}

uint32_t BRMsg::getSocketState(uint32_t i) const {
  const SocketRef* s = socketAt(i);
  return s ? (*s)->getState() : 1;
}

uint32_t BRMsg::getSocketMessageType(uint32_t i) const {
  const SocketRef* s = socketAt(i);
  unsigned char header[HEADER_LENGTH];
  // Until a full header has arrived the type counts as unknown; after that the same range test as
  // in parse applies.
  if (s == nullptr || (*s)->readReceived(header, HEADER_LENGTH) != HEADER_LENGTH) {
    return MSG_TYPE_UNKNOWN;
  }
  uint32_t t = getBigEndian(header + 32);
  return t == 0 || t >= MSG_TYPE_UNKNOWN ? MSG_TYPE_UNKNOWN : t;
}

uint32_t BRMsg::getSocketPayloadLength(uint32_t i) const {
  const SocketRef* s = socketAt(i);
  return s ? (*s)->getReceivedPayloadLength() : 0;
}

int BRMsg::getSocketPayload(uint32_t i, String& out) const {
  const SocketRef* s = socketAt(i);
  // The signed result tells a missing socket, -1, from an empty payload, 0.
  return s ? static_cast<int>((*s)->getReceivedPayload(out)) : -1;
}

int BRMsg::copySocketPayload(uint32_t i, void* dst, uint32_t max) const {
  const SocketRef* s = socketAt(i);
  return s ? static_cast<int>((*s)->copyReceivedPayload(dst, max)) : -1;
}

int BRMsg::getSocketNode(uint32_t i, BRNode& out) const {
  const SocketRef* s = socketAt(i);
  if (s == nullptr) return -1;
  ClusterMonitor::instance()->getNode((*s)->getPeerName(), out);
  return 0;
}

// Turns a destination into a list of nodes. The two kinds that use sockets already bound leave the
// list empty, and INCOMING_NODE demands exactly one such socket. GIVEN_NODES with a null list also
// leaves it empty, which send then reports as an error.
ErrorCode BRMsg::collectReceivers(MessageDestination kind, const std::vector<BRNode>* nodes,
                                  std::vector<BRNode>& receivers) {
  ClusterMonitor* monitor = ClusterMonitor::instance();
  switch (kind) {
    case ONE_NODE_PER_PARTITION:
      return monitor->chooseNodesForMessage(receivers, BRNode::NS_READONLY, false);
    case OWN_PARTITION:
      return monitor->getLocalPartitionNodes(receivers, BRNode::NS_STALL, false);
    case GIVEN_NODES:
      if (nodes != nullptr) receivers = *nodes;
      return OK;
    case ALL_READABLE_NODES:
      return monitor->getAllNodes(receivers, BRNode::NS_READONLY, false);
    case ALL_READABLE_NODES_AND_SELF:
      return monitor->getAllNodes(receivers, BRNode::NS_READONLY, true);
    case ALL_NODES:
      return monitor->getAllNodes(receivers, BRNode::NS_OFFLINE, false);
    case EXISTING_SOCKETS:
      return OK;
    case INCOMING_NODE:
      if (sockets.size() == 1) return OK;
      note(
          "send called with INCOMING_NODE, but no socket  was  passed in to when creating the "
          "message");
      return EC_SEND_ERROR;
  }
  return EC_SEND_ERROR;
}

ErrorCode BRMsg::send(MessageDestination kind, const std::vector<BRNode>* nodes,
                      CountdownTimer& timer) {
  // Kinds that choose nodes start without sockets; leftovers from an earlier send would keep the
  // block below from fetching new ones.
  if (kind != EXISTING_SOCKETS && kind != INCOMING_NODE) sockets.clear();
  std::vector<BRNode> receivers;
  ErrorCode selection = collectReceivers(kind, nodes, receivers);
  // An incomplete node set is not fatal: the message still goes to the nodes that were found.
  if (selection != OK && selection != EC_INCOMPLETE_NODE_SET) {
    state = MSG_SEND_INCOMPLETE;
    return result = selection;
  }
  // Existing sockets are enough to go on, since for those kinds receivers is empty by design.
  if (receivers.empty() && sockets.empty()) {
    state = MSG_SEND_INCOMPLETE;
    note(
        "no sockets associated with the message, and/or ClusterMonitor got no nodes (perhaps all "
        "offline?)");
    return result = EC_SEND_ERROR;
  }
  BRSocketMgr* manager = BRSocketMgr::instance();
  if (manager == nullptr) {
    state = MSG_SEND_INCOMPLETE;
    return result = EC_SEND_ERROR;
  }
  if (sockets.empty()) {
    std::vector<SocketRef> found;
    if (!manager->getOutgoingSockets(receivers, found, this)) {
      state = MSG_SEND_INCOMPLETE;
      note("no sockets associated with the message, and getOutgoingSockets failed");
      // The reason from the node selection takes precedence over the general one.
      return result = selection != OK ? selection : EC_INCOMPLETE_NODE_SET;
    }
    sockets = std::move(found);
    if (sockets.empty()) {
      note("send couldn't get sockets!");
      state = MSG_SEND_INCOMPLETE;
      return result = EC_INCOMPLETE_NODE_SET;
    }
  }
  if (kind != EXISTING_SOCKETS && kind != INCOMING_NODE && sockets.size() != receivers.size()) {
    // Remembered for getState: with three nodes but two sockets, it answers MSG_SEND_INCOMPLETE
    // even when both sends succeed.
    someSocketsFailed = true;
  }
  // Each socket is given the same bytes, header included, and must be marked as waiting before the
  // manager runs them all within the one timer.
  for (const SocketRef& s : sockets) {
    s->setSendBuffer(buffer, totalLength, false);
    s->setState(BRSocket::AWAITING_SEND);
  }
  result = manager->sendRecv(sockets, true, timer, 0.0F, false);
  state = result == OK ? MSG_SEND_COMPLETE : MSG_SEND_INCOMPLETE;
  return result;
}

ErrorCode BRMsg::send(MessageDestination kind, const std::vector<BRNode>* nodes, int seconds) {
  CountdownTimer timer(seconds);
  return send(kind, nodes, timer);
}

// Works on the sockets that send, the constructor or takeSockets left with the message, so one of
// these has to come first.
ErrorCode BRMsg::recv(CountdownTimer& timer) {
  BRSocketMgr* manager = BRSocketMgr::instance();
  if (sockets.empty() || manager == nullptr) {
    state = MSG_RECV_INCOMPLETE;
    note("BRMsg::recv called with no sockets associated with message");
    return result = EC_RECV_ERROR;
  }
  for (const SocketRef& s : sockets) {
    // Empties what an earlier exchange left behind, so that old bytes are not taken for the new
    // answer.
    s->clearReceiveBuffer();
    s->setState(BRSocket::AWAITING_RECV);
  }
  result = manager->sendRecv(sockets, false, timer, 0.0F, false);
  state = result == OK ? MSG_RECV_COMPLETE : MSG_RECV_INCOMPLETE;
  return result;
}

ErrorCode BRMsg::recv(int seconds) {
  CountdownTimer timer(seconds);
  return recv(timer);
}

// When all sockets agree, the OR is simply their common state; a mixture carries bits of several
// states. Without sockets it is 0.
uint32_t BRMsg::combinedSocketState() const {
  uint32_t combined = 0;
  for (const SocketRef& s : sockets) combined |= s->getState();
  return combined;
}

// A settled state is answered from the field, with a complete one lowered to incomplete if some
// sockets failed. Otherwise the answer is derived from the sockets.
uint32_t BRMsg::getState() {
  auto reportComplete = [this](uint32_t complete, uint32_t incomplete) {
    return someSocketsFailed ? incomplete : complete;
  };
  switch (state) {
    case MSG_SEND_COMPLETE:
      return reportComplete(MSG_SEND_COMPLETE, MSG_SEND_INCOMPLETE);
    case MSG_RECV_COMPLETE:
      return reportComplete(MSG_RECV_COMPLETE, MSG_RECV_INCOMPLETE);
    case MSG_SEND_INCOMPLETE:
    case MSG_RECV_INCOMPLETE:
    case MSG_DONE:
    case MSG_ERROR:
      return state;
    default:
      break;
  }
  uint32_t combined = combinedSocketState();
  // Answers found in this switch are not stored, so the next call sees how the sockets have moved
  // on.
  switch (combined) {
    case BRSocket::AWAITING_RECV:
    case BRSocket::RECEIVING:
    case BRSocket::RECV_ERROR:
    case BRSocket::RECV_TIMEOUT:
      return MSG_RECV_INCOMPLETE;
    case BRSocket::SENDING:
    case BRSocket::AWAITING_SEND:
    case BRSocket::SEND_ERROR:
    case BRSocket::SEND_TIMEOUT:
      return MSG_SEND_INCOMPLETE;
    case BRSocket::RECV_COMPLETE:
      return reportComplete(MSG_RECV_COMPLETE, MSG_RECV_INCOMPLETE);
    case BRSocket::SEND_COMPLETE:
      return reportComplete(MSG_SEND_COMPLETE, MSG_SEND_INCOMPLETE);
    case BRSocket::UNKNOWN:
      return MSG_UNKNOWN;
    default:
      break;
  }
  // Sockets in mixed states end up here. The receive mask is tested first and wins: 0x0C has a bit
  // in both masks (0x04 and 0x08) and gives MSG_RECV_INCOMPLETE. Unlike above, the verdict is
  // stored, so an incomplete one holds for later calls.
  if ((combined & 0x434) != 0) {
    state = MSG_RECV_INCOMPLETE;
  } else if ((combined & 0x82A) != 0) {
    state = MSG_SEND_INCOMPLETE;
  } else {
    state = MSG_UNKNOWN;
  }
  return state;
}

// More than a setter, as it also decides what becomes of the sockets. send and recv assign the
// field directly instead, so after a failure there the sockets stay with the message until this is
// called.
void BRMsg::setState(uint32_t s) {
  state = s;
  // Uses the manager only if there is one, so that tearing down messages does not create it.
  BRSocketMgr* manager = BRSocketMgr::existingInstance();
  if (s == MSG_ERROR) {
    for (const SocketRef& socket : sockets) {
      // After an error the sockets are unlinked and struck from the owner list; they are not
      // handed to returnSocketsToPool as in the branches below.
      socket->setCurrentMessage(nullptr);
      if (manager != nullptr) manager->removeFromOwnerList(socket);
    }
    sockets.clear();
  } else if (s == MSG_SEND_INCOMPLETE || s == MSG_RECV_INCOMPLETE) {
    someSocketsFailed = true;
    std::vector<SocketRef> failed;
    auto keep = [](const SocketRef& socket) {
      uint32_t st = socket->getState();
      return st == BRSocket::RECV_COMPLETE || st == BRSocket::SEND_COMPLETE;
    };
    // Failed sockets are gathered before the erase, which drops the message's references to them.
    // Those that completed stay usable.
    for (const SocketRef& socket : sockets) {
      if (!keep(socket)) failed.push_back(socket);
    }
    std::erase_if(sockets, [&](const SocketRef& socket) { return !keep(socket); });
    if (manager != nullptr) manager->returnSocketsToPool(failed);
  } else if (s == MSG_DONE) {
    std::vector<SocketRef> all;
    // The message lets go of its sockets before the manager takes them back.
    all.swap(sockets);
    if (manager != nullptr) manager->returnSocketsToPool(all);
  }
}

// Only unlinks and forgets the sockets; nothing is handed to the manager, in contrast to
// setState(MSG_DONE).
void BRMsg::releaseSockets() {
  for (const SocketRef& s : sockets) {
    if (s->getCurrentMessage() == this) s->setCurrentMessage(nullptr);
  }
  sockets.clear();
}

void BRMsg::takeSockets(BRMsg& from) {
  // The swap has to come before from is set to MSG_DONE, because that state returns whatever
  // sockets from still holds to the pool.
  sockets.swap(from.sockets);
  someSocketsFailed = from.someSocketsFailed;
  // The sockets still point to from and would otherwise name the wrong message.
  for (const SocketRef& s : sockets) s->setCurrentMessage(this);
  from.setState(MSG_DONE);
}

// Answers an empty message of the given type that owns this message's sockets. This message is
// MSG_DONE afterwards and has none left, so a second reply would get no sockets.
std::unique_ptr<BRMsg> BRMsg::createReply(uint32_t replyType) {
  auto reply = std::make_unique<BRMsg>(replyType, Version{}, nullptr, 0, nullptr, false);
  reply->takeSockets(*this);
  return reply;
}

std::unique_ptr<BRMsg> BRMsg::createReply(const void* data, uint32_t length) {
  // data must be a complete message with its header, not a bare payload. It is copied, so the
  // caller may free its bytes after the call.
  auto reply = std::make_unique<BRMsg>(data, length, nullptr, true);
  reply->takeSockets(*this);
  return reply;
}

}  // namespace BRSearchUtil

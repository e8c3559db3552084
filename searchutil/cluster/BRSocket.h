#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Timer.h"
#include "searchutil/cluster/BRNode.h"

namespace BRSearchUtil {

class AcceptedConnection;
class BRMsg;
class BRManagedBuffer;
class SocketPtrList;
class BRSocket;
using SocketRef = std::shared_ptr<BRSocket>;

// One TCP connection between this node and another, with the state of the
// message exchange running on it.
//
// Sockets are shared (BRSocket is held through std::shared_ptr): a socket
// list owns its sockets, and a message or a worker that took one out of the
// list's available set holds a reference while it uses it. A list "destroys"
// a socket by closing it and dropping it; a socket in use is only marked and
// is closed when it comes back, so no thread ever works on a socket that a
// list has closed. One thread uses a socket at a time.
//
// All I/O is non-blocking. sendBuffer and recvMessage (with recvBytes and
// recvMessageBeginning under it) go on until they are done, fail or their
// countdown runs out, waiting for the peer with waitReady in between; given
// a countdown that has run out they do one pass of what the peer allows now
// and stop in SEND_TIMEOUT or RECV_TIMEOUT with the exchange kept, so that
// the next call goes on from there. The socket manager drives many sockets
// that way from one poll, so a silent or slow peer holds up no other socket.
class BRSocket : public std::enable_shared_from_this<BRSocket> {
 public:
  enum SocketState : uint32_t {
    UNKNOWN = 1,
    SEND_ERROR = 2,
    RECV_ERROR = 4,
    SEND_TIMEOUT = 8,
    RECV_TIMEOUT = 16,
    SOCKET_EOF = 32,
    AWAITING_SEND = 64,
    AWAITING_RECV = 128,
    SENDING = 256,
    RECEIVING = 512,
    RECV_COMPLETE = 1024,
    SEND_COMPLETE = 2048,
    SOCKET_FAILED = 4096,
  };

  // The most bytes a peer may announce for one message.
  static constexpr uint32_t MAX_MESSAGE_LENGTH = 16u << 20;
  static constexpr uint32_t RECEIVE_BUFFER_BYTES = 32676;
  static constexpr int NOT_CONNECTED = -1;

  // An outgoing socket towards a node record; not connected yet.
  explicit BRSocket(const BRNode& node);
  // A socket over a connected descriptor that another node opened; the socket
  // takes the descriptor over.
  explicit BRSocket(int fd);
  // An outgoing socket towards host:port, named after the cluster monitor's
  // node at that address; SOCKET_FAILED when it is not known.
  BRSocket(const String& host, unsigned short port);
  // A connection that the node's listener accepted and whose first line (a
  // message's, without its line feed) it already read into the record's
  // note: reads the rest of that message and takes the descriptor over from
  // the connection's stream, with whatever the stream read past the message,
  // which is received ahead of the descriptor. A message that cannot be read
  // (RECV_ERROR) leaves the descriptor with the connection.
  explicit BRSocket(AcceptedConnection& connection);
  virtual ~BRSocket();
  BRSocket(const BRSocket&) = delete;
  BRSocket& operator=(const BRSocket&) = delete;

  virtual String getComponentName() const { return "BRSocket"; }

  // Connects to the peer and checks its greeting line against the
  // acknowledgement word; SOCKET_CONNECT_FAILED when the greeting differs.
  ErrorCode connect(double timeoutSeconds = 600.0);
  ErrorCode makeNonBlocking();
  ErrorCode close();

  // Stores s; reaching RECV_COMPLETE without a current message hands the
  // received message on (to a waiting consumer through the message queue).
  bool setState(uint32_t s);
  uint32_t getState() const { return state.load(std::memory_order_relaxed); }

  // Waits until the peer can take bytes (forSend) or has sent some: OK,
  // EC_SELECT_TIMEOUT when the countdown runs out, EC_SELECT_ERROR.
  ErrorCode waitReady(CountdownTimer& timer, bool forSend);
  // Sends the rest of the send buffer: OK in SEND_COMPLETE; SOCKET_SEND_ERROR
  // (no buffer, or the connection failed); a time-out code in SEND_TIMEOUT.
  ErrorCode sendBuffer(CountdownTimer& timer);
  // Reads into the receive buffer, which holds `received` bytes, until it
  // holds `total`; with `complete` the socket then reaches RECV_COMPLETE.
  // EC_SOCKET_CLOSED in EOF when the peer closed, SOCKET_RECV_ERROR in
  // RECV_ERROR, EC_SOCKET_RECV_OVERFLOW when more than `total` are in, a
  // time-out code in RECV_TIMEOUT.
  ErrorCode recvBytes(uint32_t total, uint32_t received, CountdownTimer& timer, bool complete);
  // Reads the first line of a message and gives its announced total length
  // (0 when the line does not say).
  ErrorCode recvMessageBeginning(uint32_t* totalLength, CountdownTimer& timer);
  // Receives one whole message, going on with one that has begun to arrive;
  // a first line that announces less than a header, or more than
  // MAX_MESSAGE_LENGTH, fails with SOCKET_RECV_ERROR in RECV_ERROR.
  ErrorCode recvMessage(CountdownTimer& timer);
  // A message that arrived unasked and waits for an answer; the receiving
  // thread queues it once it is done with the socket, which then belongs to
  // the message.
  std::unique_ptr<BRMsg> takePendingMessage();
  // Whether a message has started to arrive and is not complete yet.
  bool isMidMessage() const;
  // A message that has been arriving for longer than its time-out.
  bool receiveOverdue() const;
  // An idle connection that the peer has closed.
  bool isEof();
  // Bytes that arrived with the accepted connection and wait to be received;
  // the descriptor cannot show them, so a wait for input finds them at once.
  bool hasCarriedBytes() const { return !carriedBytes.empty(); }

  // The bytes that sendBuffer sends. With `owns` the socket keeps a copy of
  // its own; otherwise the caller's bytes must stay until the send is over.
  // Null data or length 0 leave no buffer.
  uint32_t setSendBuffer(const void* data, uint32_t length, bool owns);
  void setReceiveBuffer(const String& bytes);
  void setReceiveBuffer(const void* data, uint32_t length);
  void clearReceiveBuffer();
  const BRManagedBuffer* getReceiveBuffer() const { return receiveBuffer.get(); }
  uint32_t readReceived(void* dst, uint32_t n);
  uint32_t getReceivedLength() const;
  uint32_t getReceivedPayloadLength() const;
  uint32_t getReceivedPayload(String& out) const;
  uint32_t copyReceivedPayload(void* dst, uint32_t max) const;

  int getFd() const { return fd; }
  String getPeerName() const { return peerName; }
  void setPeerName(const String& name) { peerName = name; }
  uint32_t getPeerAddress() const { return peerAddress; }
  uint16_t getPeerPort() const { return peerPort; }
  uint16_t getLocalPort() const { return localPort; }
  uint16_t getNodePort() const { return nodePort; }
  BRMsg* getCurrentMessage() const { return currentMessage; }
  void setCurrentMessage(BRMsg* message) { currentMessage = message; }
  ErrorCode getLastError() const { return lastError; }
  void setLastError(ErrorCode code) { lastError = code; }
  void setErrorText(const String& text) { errorText = text; }
  const String& getErrorText() const { return errorText; }
  SocketPtrList* getOwnerList() const { return ownerList.load(); }
  void setOwnerList(SocketPtrList* list) { ownerList.store(list); }
  void markForRemoval() { removalMark.fetch_add(1); }
  int takeRemovalMark() { return removalMark.exchange(0); }

  String toString();

  // Who holds an accepted connection's descriptor once createIncomingSocket
  // has answered.
  enum class Incoming {
    KEPT,       // the library: a node socket of the incoming list serves it
    CLOSED,     // nobody: the library took it and has closed it
    NOT_TAKEN,  // the caller, who closes it: nothing was taken
  };
  // Makes a socket of an accepted connection (see above), hands its message
  // on and keeps the socket in the incoming list. Only NOT_TAKEN leaves the
  // descriptor to the caller; after the other answers its number may already
  // belong to another file.
  static Incoming createIncomingSocket(AcceptedConnection& connection);
  // The first line that the listener read, trimmed unless raw.
  static String getFirstLine(const AcceptedConnection& connection, bool raw);

  static uint32_t parseFirstLine(const char* data, uint32_t length);
  static String socketStateAsString(uint32_t state);
  // Socket order: peer names without regard to case, then node ports.
  static bool lessThan(const BRSocket* a, const BRSocket* b);
  static bool sameNode(const BRSocket* a, const BRSocket* b);

 private:
  void readAddresses();
  ErrorCode readGreeting(double timeoutSeconds);
  void handOnUnaskedMessage();
  bool ensureReceiveBuffer();
  ErrorCode sendOnce();
  ErrorCode receiveOnce(uint32_t wanted, uint32_t& got);
  ErrorCode keepReceived(const unsigned char* bytes, uint32_t count);

  BRMsg* currentMessage = nullptr;
  String peerName;
  uint16_t peerPort = 0;
  uint16_t localPort = 0;
  uint16_t nodePort = 0;
  std::atomic<uint32_t> state{UNKNOWN};
  int fd = NOT_CONNECTED;
  std::atomic<int> removalMark{0};
  uint32_t peerAddress = 0;
  const unsigned char* sendData = nullptr;
  uint32_t sendLength = 0;
  bool ownsSendBuffer = false;
  std::vector<unsigned char> ownedSendBytes;
  uint32_t sendOffset = 0;
  std::unique_ptr<BRManagedBuffer> receiveBuffer;
  std::vector<unsigned char> carriedBytes;
  std::unique_ptr<BRMsg> pendingMessage;
  uint32_t expectedLength = 0;
  std::chrono::steady_clock::time_point receiveStart{};
  ErrorCode lastError = OK;
  String errorText;
  std::atomic<SocketPtrList*> ownerList{nullptr};
  String description;
};

}  // namespace BRSearchUtil

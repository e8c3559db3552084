#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Timer.h"
#include "searchutil/cluster/BRNode.h"

namespace BRSearchUtil {

class BRSocket;
class BRManagedBuffer;
using SocketRef = std::shared_ptr<BRSocket>;

// One binary message between two nodes: a 56-byte header (a text line
// "MSG major.minor total" padded to 31 bytes and a line feed, then type,
// payload length, architecture word and flags big-endian, then 8 reserved
// bytes) followed by the payload.
//
// A message is used by one thread at a time. It owns its bytes, except one
// made over received bytes without a copy, which reads them in place until
// its bytes are replaced (ownsBuffer tells which); its sockets
// belong to the socket manager's lists and are handed back to them when the
// message ends (setState(MSG_DONE)) or fails. Failures are reported through
// result codes and states, never by exceptions.
class BRMsg {
 public:
  enum MsgState : uint32_t {
    MSG_UNKNOWN = 1,
    MSG_ERROR = 2,
    MSG_SEND_COMPLETE = 4,
    MSG_SEND_INCOMPLETE = 8,
    MSG_RECV_COMPLETE = 16,
    MSG_RECV_INCOMPLETE = 32,
    MSG_DONE = 64,
  };

  enum MessageDestination {
    EXISTING_SOCKETS = 0,
    ONE_NODE_PER_PARTITION = 1,
    OWN_PARTITION = 2,
    GIVEN_NODES = 3,
    INCOMING_NODE = 4,
    ALL_READABLE_NODES = 5,
    ALL_READABLE_NODES_AND_SELF = 6,
    ALL_NODES = 7,
  };

  // Message types used by the library; 28 stands for any unknown type.
  static constexpr uint32_t MSG_CONNECT_REQUEST = 2;
  static constexpr uint32_t MSG_PING = 15;
  static constexpr uint32_t MSG_PING_RESPONSE = 16;
  static constexpr uint32_t MSG_HEARTBEAT = 17;
  static constexpr uint32_t MSG_TYPE_UNKNOWN = 28;

  static constexpr uint32_t ONE_WAY = 0x4;
  static constexpr uint32_t HEADER_LENGTH = 56;
  static constexpr uint32_t FIRST_LINE_LENGTH = 32;

  struct Version {
    uint32_t major = 1;
    uint32_t minor = 0;
  };

  // A message to send, built from a payload. With a socket (and not one-way)
  // the socket serves this message.
  BRMsg(uint32_t type, const Version& version, const void* payload, uint32_t length,
        const SocketRef& socket, bool oneWay);
  // A received message, copied out of a socket's buffer and parsed.
  BRMsg(const BRManagedBuffer& received, const SocketRef& socket);
  // A received message from raw bytes: copied with `copy`, else read in
  // place, so that the caller keeps them alive and unchanged while the
  // message has them.
  BRMsg(const void* data, uint32_t length, const SocketRef& socket, bool copy);
  virtual ~BRMsg();
  BRMsg(const BRMsg&) = delete;
  BRMsg& operator=(const BRMsg&) = delete;

  virtual String getComponentName() const { return "BRMessage"; }

  static String msgStateAsString(uint32_t state);
  // The 56-byte header of a message, written into out (56 bytes).
  static void writeHeader(unsigned char* out, const Version& version, uint32_t type,
                          uint32_t payloadLength, uint32_t architecture, uint32_t flags);

  uint32_t setPayload(const void* data, uint32_t length);
  uint32_t getType() const { return type; }
  uint32_t getFlags() const { return flags; }
  uint32_t getArchitecture() const { return architecture; }
  Version getVersion() const { return {majorVersion, minorVersion}; }
  uint32_t getPayloadLength() const { return payloadLength; }
  uint32_t getTotalLength() const { return totalLength; }
  const std::vector<SocketRef>& getSockets() const { return sockets; }
  const unsigned char* getBuffer() const { return buffer; }
  bool getOwnsBuffer() const { return ownsBuffer; }
  uint32_t getPayload(String& out) const;
  uint32_t copyPayload(void* dst, uint32_t max) const;
  uint32_t copyMessage(void* dst, uint32_t max) const;
  bool isOneWay() const { return (flags & ONE_WAY) != 0; }
  void setOneWay();
  bool matchesType(uint32_t t) const { return type == t; }
  bool isValid() const { return valid; }

  uint32_t getSocketCount() const { return static_cast<uint32_t>(sockets.size()); }
  uint32_t getSocketState(uint32_t i) const;
  uint32_t getSocketMessageType(uint32_t i) const;
  uint32_t getSocketPayloadLength(uint32_t i) const;
  int getSocketPayload(uint32_t i, String& out) const;
  int copySocketPayload(uint32_t i, void* dst, uint32_t max) const;
  int getSocketNode(uint32_t i, BRNode& out) const;

  ErrorCode send(MessageDestination kind, const std::vector<BRNode>* nodes, CountdownTimer& timer);
  ErrorCode send(MessageDestination kind, const std::vector<BRNode>* nodes, int seconds);
  ErrorCode recv(CountdownTimer& timer);
  ErrorCode recv(int seconds);

  uint32_t getState();
  void setState(uint32_t s);
  std::unique_ptr<BRMsg> createReply(uint32_t replyType);
  std::unique_ptr<BRMsg> createReply(const void* data, uint32_t length);
  bool getSomeSocketsFailed() const { return someSocketsFailed; }
  void setSomeSocketsFailed(bool failed) { someSocketsFailed = failed; }
  ErrorCode getResult() const { return result; }
  // Lets go of the sockets without handing them back to their lists.
  void releaseSockets();

 private:
  bool parse(const unsigned char* data, uint32_t size, bool copy);
  void replaceBuffer(std::vector<unsigned char> bytes);
  void dropBuffer();
  void parseReceived(const SocketRef& socket);
  void bindSocket(const SocketRef& socket);
  void takeSockets(BRMsg& from);
  ErrorCode collectReceivers(MessageDestination kind, const std::vector<BRNode>* nodes,
                             std::vector<BRNode>& receivers);
  uint32_t combinedSocketState() const;
  const SocketRef* socketAt(uint32_t i) const;

  uint32_t type = MSG_TYPE_UNKNOWN;
  uint32_t architecture = 0;
  uint32_t state = MSG_UNKNOWN;
  uint32_t majorVersion = 1;
  uint32_t minorVersion = 0;
  std::vector<SocketRef> sockets;
  const unsigned char* buffer = nullptr;
  std::vector<unsigned char> ownedBytes;
  bool ownsBuffer = false;
  uint32_t payloadLength = 0;
  uint32_t totalLength = 0;
  uint32_t flags = 0;
  ErrorCode result = OK;
  bool someSocketsFailed = false;
  bool valid = false;
};

}  // namespace BRSearchUtil

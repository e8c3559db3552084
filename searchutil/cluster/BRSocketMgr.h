#pragma once

#include <poll.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Thread.h"
#include "searchutil/base/Timer.h"
#include "searchutil/cluster/BRBlockMgr.h"
#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/BRSocket.h"
#include "searchutil/cluster/NodeStateObserver.h"
#include "searchutil/cluster/SocketPtrList.h"

namespace BRSearchUtil {

class BRMsg;

// The process-wide owner of the node sockets: the incoming list, the sorted
// outgoing list and the block pool for receive buffers. Its thread
// "incomingSocketLoop" receives messages that other nodes send unasked; the
// engine (sendRecv) sends or receives on many sockets at once from one poll.
//
// instance() creates and starts the manager on first use, under the instance
// mutex; the manager then lives until the process ends or the library is
// unloaded, when its thread is stopped and joined. The lists guard
// themselves; a socket is used by one thread at a time: the incoming thread
// takes the idle incoming sockets out of their list while it reads them,
// senders use the sockets handed to their message.
class BRSocketMgr : public NodeStateObserver {
 public:
  static constexpr uint32_t BLOCK_SIZE = 4096;
  static constexpr uint32_t POOL_BYTES = 40960000;
  static constexpr uint32_t MAX_SOCKETS_PER_NODE = 10;

  static BRSocketMgr* instance();
  // The manager if it exists; never creates it.
  static BRSocketMgr* existingInstance();

  BRSocketMgr();
  ~BRSocketMgr() override;
  BRSocketMgr(const BRSocketMgr&) = delete;
  BRSocketMgr& operator=(const BRSocketMgr&) = delete;

  virtual String getComponentName() const { return "SocketManager"; }

  bool start();
  bool shutdown();
  static bool shutdownLocked();
  static bool restartLocked();

  // Drops every socket of a node that went offline.
  void nodeStateChanged(BRNode* node, BRNode::NodeState oldState,
                        BRNode::NodeState newState) override;
  // The accessor that node records use to reach the manager.
  static NodeStateObserver* observer();
  void removeNodeSockets(const BRNode& node);

  // Takes a connected descriptor that another node opened; false when the
  // descriptor is invalid or the list refuses it (the descriptor is closed).
  bool addIncomingSocket(int fd, bool available);
  bool addOutgoingSocket(const SocketRef& s, bool available);
  SocketRef createConnectedOutgoingSocket(const BRNode& node);
  bool establishOutgoingConnection(const BRNode& node, SocketRef s, bool available);
  bool getOutgoingSockets(const std::vector<BRNode>& nodes, std::vector<SocketRef>& out,
                          BRMsg* msg);
  void returnSocketsToPool(std::vector<SocketRef>& sockets);

  // Waits for the sockets that wait in the given direction; OK with the ready
  // ones in list order, EC_SELECT_TIMEOUT, EC_SELECT_ERROR or
  // EC_NO_DESCRIPTORS_REMAINING. Any number of sockets may wait at once.
  static ErrorCode select(const std::vector<SocketRef>& sockets, std::vector<SocketRef>& ready,
                          CountdownTimer& timer, bool forSend);
  ErrorCode sendRecv(std::vector<SocketRef> sockets, bool forSend, CountdownTimer& timer,
                     float perSocketSeconds, bool keepReceiving);

  BRBlockMgr& getBlockMgr() { return blockPool; }
  SocketPtrList& getIncomingList() { return incoming; }
  SortedSocketPtrList& getOutgoingList() { return outgoing; }
  uint32_t getMaxSocketsPerNode() const { return maxSocketsPerNode; }
  void setMaxSocketsPerNode(int n);

  static void setRunning(bool running);
  static bool isRunning();
  static void setSelectSlice(float seconds);
  static float getSelectSlice();
  static double getReceiveTimeout();
  static void setReceiveTimeout(double seconds);

  bool removeFromOwnerList(const SocketRef& s);
  bool addIncoming(const SocketRef& s, bool available);
  bool makeIncomingUnavailable(const SocketRef& s);
  bool removeIncoming(const SocketRef& s);
  bool removeOutgoing(const SocketRef& s);

  static ErrorCode anySocketReady(const std::vector<SocketRef>& sockets, bool forSend);
  static bool setStateOfActive(const std::vector<SocketRef>& sockets, uint32_t state);
  // The poll set of the connected sockets that wait in the given direction,
  // in list order; maxFd becomes the highest descriptor, -1 when none.
  static void buildSelectSet(const std::vector<SocketRef>& sockets, std::vector<pollfd>& set,
                             int* maxFd, bool forSend);

 private:
  static void* incomingSocketLoop(void* manager);
  void runIncomingRound();
  ErrorCode collectIncoming(std::vector<SocketRef>& collected);
  void stopThread();
  void note(const String& text, int level = 0) const;

  // The pool comes first: the sockets of the lists hand their buffers back to
  // it when they go.
  BRBlockMgr blockPool{BLOCK_SIZE, POOL_BYTES};
  SocketPtrList incoming;
  SortedSocketPtrList outgoing{MAX_SOCKETS_PER_NODE};
  uint32_t maxSocketsPerNode = MAX_SOCKETS_PER_NODE;
  std::unique_ptr<Thread> thread;
  std::mutex wakeMutex;
  std::condition_variable wake;
};

}  // namespace BRSearchUtil

#pragma once

#include <cstdint>
#include <shared_mutex>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/BRSocket.h"

namespace BRSearchUtil {

// The node sockets of one kind (incoming or outgoing). The list owns its
// sockets; "available" are the idle ones that may be handed out, the rest are
// in use by exactly one message or worker. Removing a socket closes it and
// drops the list's reference; a socket in use is only marked for removal and
// is removed when it is made available again.
//
// Thread-safe: availableLock guards the available set and the shutting-down
// flag, socketsLock the set of all sockets; availableLock is taken first.
class SocketPtrList {
 public:
  SocketPtrList() = default;
  virtual ~SocketPtrList();
  SocketPtrList(const SocketPtrList&) = delete;
  SocketPtrList& operator=(const SocketPtrList&) = delete;

  virtual ErrorCode add(const SocketRef& s, bool available);
  virtual ErrorCode makeAvailable(const SocketRef& s);
  virtual ErrorCode makeUnavailable(const SocketRef& s);
  virtual ErrorCode remove(const SocketRef& s);
  virtual ErrorCode makeAllUnavailable();
  virtual void removeNode(const BRNode& node);
  virtual ErrorCode clearListAndDeleteAll();
  virtual void lockAll();
  virtual void unlockAll();
  // Copies of the available sockets; they stay available.
  virtual ErrorCode getAvailable(std::vector<SocketRef>& out);
  // Takes every available socket out of the available set and hands it to
  // the caller, who makes it available again (or removes it) when done.
  virtual ErrorCode takeAvailable(std::vector<SocketRef>& out);
  virtual ErrorCode removeSockets(const std::vector<SocketRef>& list);
  virtual void reopen();
  virtual String getComponentName() const { return "SocketPtrList"; }

  bool containsSocket(const SocketRef& s) const;
  bool containsAvailable(const SocketRef& s) const;
  size_t socketCount() const;
  size_t availableCount() const;
  void dump();

 protected:
  static bool eraseFrom(std::vector<SocketRef>& list, const SocketRef& s);
  void lockBoth();
  void unlockBoth();
  // Lets go of every socket: idle ones are closed, those in use marked.
  void deleteAll(bool quiet);
  void note(const String& text) const;

  mutable std::shared_mutex socketsLock;
  mutable std::shared_mutex availableLock;
  std::vector<SocketRef> sockets;
  std::vector<SocketRef> available;
  bool shuttingDown = false;
};

// Outgoing sockets, sorted by peer name and node port so that an idle socket
// to a node is found quickly, keeping at most maxSockets idle ones per node.
class SortedSocketPtrList : public SocketPtrList {
 public:
  explicit SortedSocketPtrList(uint32_t maxSockets) : maxSockets(maxSockets) {}

  ErrorCode add(const SocketRef& s, bool available) override;
  ErrorCode makeAvailable(const SocketRef& s) override;
  String getComponentName() const override { return "SortedSocketPtrList"; }
  // Hands out an idle, still connected socket to the node: OK, or
  // EC_SOCKET_NOT_IN_LIST when there is none.
  virtual ErrorCode find(const BRNode& node, SocketRef& out);
  void setMaxSockets(int n);

 private:
  static void insertSorted(std::vector<SocketRef>& list, const SocketRef& s);
  uint32_t maxSockets;
};

}  // namespace BRSearchUtil

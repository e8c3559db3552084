/*
 * Keeps this node's connections to other nodes in an incoming and an outgoing list and moves them
 * between idle and in use. A background thread works in rounds: it takes the idle incoming sockets
 * out, polls them through sendRecv for one time slice, queues the messages that arrived and puts
 * the other sockets back. Callers fetch outgoing sockets per node, where a missing one is
 * connected and put through an exchange of node names, and give them back through
 * returnSocketsToPool, which decides by socket state between reuse, reconnection and removal. A
 * process-wide running flag ends the thread and makes sendRecv and new handshakes refuse work. The
 * thread must be joined before the lists are closed.
 */
#include "searchutil/cluster/BRSocketMgr.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/cluster/MessagePayload.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

// Guards gManager. It is not recursive, so nothing that runs under it, start() and shutdown()
// included, may call instance() or removeNodeSockets().
constinit std::mutex gInstanceMutex;
constinit std::unique_ptr<BRSocketMgr> gManager;
// Copy of gManager for existingInstance(), which neither waits for the mutex nor creates a
// manager.
constinit std::atomic<BRSocketMgr*> gManagerPtr{nullptr};
// Once set at exit, instance() no longer makes a new manager.
constinit std::atomic<bool> gFinished{false};
constinit std::atomic<bool> gRunning{false};
constinit std::atomic<float> gSelectSlice{0.25F};
constinit std::atomic<double> gReceiveTimeout{600.0};

// Stops the manager's thread when the process exits or the library is
// unloaded. It is made right after the first manager, so it goes before the
// statics that the thread might touch.
struct ExitGuard {
  ~ExitGuard() {
    std::unique_ptr<BRSocketMgr> doomed;
    {
      std::lock_guard guard(gInstanceMutex);
      gFinished = true;
      gManagerPtr = nullptr;
      // Moved out under the lock but shut down after it, so the join does not hold the mutex. The
      // object itself lives until the end of this destructor, which keeps it there while the queue
      // is cleared.
      doomed = std::move(gManager);
    }
    if (!doomed) return;
    doomed->shutdown();
    // Queued messages hold sockets whose buffers belong to the manager's pool.
    if (BRMessageMgr* queue = BRMessageMgr::existingInstance()) queue->clearQueue(true);
  }
};

// States are compared as whole values, not as bits. A timed-out socket still counts as waiting
// because its exchange is kept; that is how sendRecv comes back to a socket whose single pass did
// not finish.
bool waitsFor(uint32_t state, bool forSend) {
  if (forSend) {
    return state == BRSocket::AWAITING_SEND || state == BRSocket::SENDING ||
           state == BRSocket::SEND_TIMEOUT;
  }
  return state == BRSocket::AWAITING_RECV || state == BRSocket::RECEIVING ||
         state == BRSocket::RECV_TIMEOUT;
}

// Time-out states are left out, so setStateOfActive does not overwrite them.
bool isActive(uint32_t state) {
  return state == BRSocket::AWAITING_SEND || state == BRSocket::AWAITING_RECV ||
         state == BRSocket::SENDING || state == BRSocket::RECEIVING;
}

// Time-outs are not included; callers that treat them as fatal test for them separately.
bool isBroken(uint32_t state) {
  return state == BRSocket::SEND_ERROR || state == BRSocket::RECV_ERROR ||
         state == BRSocket::SOCKET_EOF || state == BRSocket::SOCKET_FAILED;
}

}  // namespace

// Creates and starts the manager on first use. A failed start stores nothing, so the next call
// tries again; null also comes back once the process is exiting.
BRSocketMgr* BRSocketMgr::instance() {
  std::lock_guard guard(gInstanceMutex);
  if (!gManager && !gFinished) {
    // The queue's holder is made first, so that a queue made later outlives
    // the manager at exit; the queue itself is made only by whoever uses it.
    BRMessageMgr::existingInstance();
    auto manager = std::make_unique<BRSocketMgr>();
    if (!manager->start()) return nullptr;
    gManager = std::move(manager);
    gManagerPtr = gManager.get();
    static ExitGuard exitGuard;
  }
  return gManager.get();
}

BRSocketMgr* BRSocketMgr::existingInstance() { return gManagerPtr.load(); }

NodeStateObserver* BRSocketMgr::observer() { return instance(); }

BRSocketMgr::BRSocketMgr() = default;

BRSocketMgr::~BRSocketMgr() {
  // The loop uses the lists, so it has to end before they are closed. After an earlier shutdown()
  // there is no thread left and this only clears the flag again.
  stopThread();
  incoming.makeAllUnavailable();
  outgoing.makeAllUnavailable();
}

void BRSocketMgr::note(const String& text, int level) const {
  Logger::log(level, text, __FILE__, __LINE__, getComponentName(), nullptr);
}

void BRSocketMgr::setRunning(bool running) { gRunning = running; }
bool BRSocketMgr::isRunning() { return gRunning; }
void BRSocketMgr::setSelectSlice(float seconds) {
  if (seconds > 0) gSelectSlice = seconds;
}
float BRSocketMgr::getSelectSlice() { return gSelectSlice; }
double BRSocketMgr::getReceiveTimeout() { return gReceiveTimeout; }
void BRSocketMgr::setReceiveTimeout(double seconds) {
  if (seconds > 0) gReceiveTimeout = seconds;
}

bool BRSocketMgr::start() {
  // Set before the thread exists, because the loop tests the flag first and would otherwise end at
  // once.
  setRunning(true);
  if (thread) return true;
  // A restart after shutdown() finds both lists closed; they must be open before the loop asks for
  // sockets, since a list that is shutting down makes it stop.
  incoming.reopen();
  note("Incoming sockets made available");
  outgoing.reopen();
  note("Outgoing sockets made available");
  note("Socket Manager starting incoming socket loop");
  thread = std::make_unique<Thread>(&BRSocketMgr::incomingSocketLoop, this, "incomingSocketLoop");
  if (thread->lastResult() != 0) {
    note("Socket Manager unable to start incoming socket loop!", 3);
    // Dropping the object lets a later start() try again instead of taking the thread for a
    // running one.
    thread.reset();
    return false;
  }
  note("Socket Manager started incoming socket loop");
  return true;
}

void BRSocketMgr::stopThread() {
  {
    // The flag changes under the mutex that the loop holds while testing it. Without that, the
    // notification could fall between the loop's test and its wait, and the join would last until
    // the slice ran out.
    std::lock_guard guard(wakeMutex);
    setRunning(false);
  }
  wake.notify_all();
  if (thread) {
    thread->join();
    thread.reset();
  }
}

// Leaves the manager in place, so start() can open the lists and run the loop again.
bool BRSocketMgr::shutdown() {
  note("Socket Manager shutting down...");
  note("Shutting down incoming socket loop");
  stopThread();
  incoming.makeAllUnavailable();
  note("Incoming sockets made unavailable");
  outgoing.makeAllUnavailable();
  note("Outgoing sockets made unavailable");
  return true;
}

bool BRSocketMgr::shutdownLocked() {
  std::lock_guard guard(gInstanceMutex);
  return gManager ? gManager->shutdown() : true;
}

// Does not create a manager: without one it returns false, whereas shutdownLocked() returns true
// because there is nothing to stop.
bool BRSocketMgr::restartLocked() {
  std::lock_guard guard(gInstanceMutex);
  return gManager ? gManager->start() : false;
}

void BRSocketMgr::nodeStateChanged(BRNode* node, BRNode::NodeState oldState,
                                   BRNode::NodeState newState) {
  // Only a change into NS_OFFLINE counts; a repeated offline report does nothing.
  if (node == nullptr || oldState == BRNode::NS_OFFLINE || newState != BRNode::NS_OFFLINE) return;
  removeNodeSockets(*node);
  note(String("Removed all sockets associated with node '") + node->getName() +
       "' from socket manager (node reported NS_OFFLINE)");
}

void BRSocketMgr::removeNodeSockets(const BRNode& node) {
  std::lock_guard guard(gInstanceMutex);
  incoming.removeNode(node);
  outgoing.removeNode(node);
}

bool BRSocketMgr::addIncomingSocket(int fd, bool available) {
  if (fd < 0) return false;
  auto s = std::make_shared<BRSocket>(fd);
  if (s->makeNonBlocking() != OK) return false;
  // Set before the socket enters the list, since the loop may take it at once and closes sockets
  // whose state does not fit receiving.
  s->setState(BRSocket::AWAITING_RECV);
  return incoming.add(s, available) == OK;
}

bool BRSocketMgr::addOutgoingSocket(const SocketRef& s, bool available) {
  if (!s) return false;
  ErrorCode r = outgoing.add(s, available);
  if (r != OK) {
    note(String("BRSocketMgr::addOutgoingSocket: ") + "Received error code " + errorCodeName(r), 1);
    return false;
  }
  return true;
}

// Covers the connection and its greeting only, and may block for connect()'s default of 600
// seconds. The socket is in no list until establishOutgoingConnection has exchanged names.
SocketRef BRSocketMgr::createConnectedOutgoingSocket(const BRNode& node) {
  auto s = std::make_shared<BRSocket>(node);
  ErrorCode r = s->connect();
  if (r != OK) {
    note(String("BRSocketMgr::createConnectedOutgoingSockets: ") + "Received error code " +
             errorCodeName(r) + " while connecting to node " + node.getName(),
         1);
    return nullptr;
  }
  return s;
}

// Sends the local node's name and expects the peer to answer with the name in the node record.
// Only then does the socket enter the outgoing list; on a failed exchange it is closed, even if
// the caller supplied it.
bool BRSocketMgr::establishOutgoingConnection(const BRNode& node, SocketRef s, bool available) {
  if (!isRunning()) {
    note(String("BRSocketMgr::establishOutgoingConnection ") +
             "is returning false because we're changing state",
         2);
    return false;
  }
  if (!s) {
    s = createConnectedOutgoingSocket(node);
    if (!s) {
      note("establishOutgoingConnection failed on createConnectedOutgoingSocket");
      return false;
    }
  }
  String payload;
  writeString(payload, ClusterMonitor::instance()->getLocalNode().getName());
  BRMsg request(BRMsg::MSG_CONNECT_REQUEST, BRMsg::Version{}, static_cast<const char*>(payload),
                payload.getLength(), s, false);
  const char* failure = nullptr;
  int level = 0;
  String answered;
  if (request.send(BRMsg::EXISTING_SOCKETS, nullptr, 30) != OK) {
    failure = "establishOutgoingConnection failed on send of MSG_CONNECT_REQUEST";
  } else if (request.recv(30) != OK) {
    // A recv that returns OK may still have left the message incomplete, so the state is checked
    // as well.
    failure = "establishOutgoingConnection failed on recv of MSG_CONNECT_RESPONSE";
  } else if (request.getState() != BRMsg::MSG_RECV_COMPLETE) {
    failure =
        "establishOutgoingConnection failed on recv of MSG_CONNECT_RESPONSE (timeout, probably)";
  } else {
    String reply;
    unsigned position = 0;
    if (request.getSocketPayload(0, reply) <= 0) {
      failure = "establishOutgoingConnection -- connection response of 0 length!";
    } else if (!readString(reply, position, answered)) {
      failure = "establishOutgoingConnection -- nodeinfo Error while deserializing response";
      level = 3;
    } else if (answered != node.getName() || answered.getLength() != node.getName().getLength()) {
      failure = "establishOutgoingConnection -- nodeinfo response differs from expectations";
    }
  }
  // Done on success and failure alike: request and payload are locals, and the socket must not
  // keep pointers to them after the return.
  request.releaseSockets();
  s->setSendBuffer(nullptr, 0, false);
  s->setCurrentMessage(nullptr);
  if (failure != nullptr) {
    note(failure, level);
    s->close();
    return false;
  }
  // returnSocketsToPool looks the node up by this name when it has to reconnect.
  s->setPeerName(answered);
  s->clearReceiveBuffer();
  request.setState(BRMsg::MSG_DONE);
  return addOutgoingSocket(s, available);
}

// Gives at most one socket per node and true if there is at least one. A node that cannot be
// reached is set offline and skipped, so with three nodes and one unreachable, out holds two
// sockets and its indexes no longer match those of nodes.
bool BRSocketMgr::getOutgoingSockets(const std::vector<BRNode>& nodes, std::vector<SocketRef>& out,
                                     BRMsg* msg) {
  out.clear();
  for (const BRNode& node : nodes) {
    SocketRef s;
    ErrorCode r = outgoing.find(node, s);
    if (r == OK) {
      s->setState(BRSocket::AWAITING_SEND);
      s->setCurrentMessage(msg);
      out.push_back(s);
    } else if (r == EC_SOCKET_NOT_IN_LIST) {
      s = createConnectedOutgoingSocket(node);
      const char* failure = nullptr;
      if (!s) {
        failure = "could not establish an outgoing socket";
      } else if (!establishOutgoingConnection(node, s, false)) {
        failure = "could not establish an outgoing connection";
      }
      if (failure == nullptr) {
        s->setCurrentMessage(msg);
        out.push_back(s);
        continue;
      }
      note(String("BRSocketMgr::getOutgoingSockets ") + failure, 1);
      note(String("BRSocketMgr::getOutgoingSockets ") + "setting node " + node.getName() +
               " as offline",
           1);
      ClusterMonitor::instance()->setNodeOffline(node.getName());
    } else if (r == EC_SHUTTING_DOWN) {
      out.clear();
      return false;
    }
  }
  return !out.empty();
}

// Takes back sockets after an exchange. Those without an owner list are skipped, and a list that
// is shutting down ends the walk early.
void BRSocketMgr::returnSocketsToPool(std::vector<SocketRef>& sockets) {
  for (const SocketRef& s : sockets) {
    SocketPtrList* list = s->getOwnerList();
    if (list == nullptr) continue;
    // Someone asked for this socket's removal while it was in use; that request is carried out
    // now, whatever its state.
    if (s->takeRemovalMark() != 0) {
      list->remove(s);
      continue;
    }
    // Read before the branches below store a new state, because it decides what happens to the
    // socket.
    uint32_t state = s->getState();
    s->setCurrentMessage(nullptr);
    s->clearReceiveBuffer();
    s->setSendBuffer(nullptr, 0, false);
    bool timedOut = state == BRSocket::SEND_TIMEOUT || state == BRSocket::RECV_TIMEOUT;
    if (list == &outgoing) {
      if (isBroken(state)) {
        BRNode node;
        ClusterMonitor::instance()->getNode(s->getPeerName(), node);
        if (outgoing.remove(s) == EC_SHUTTING_DOWN) return;
        note(String("BRSocketMgr::returnSocketsToPool attempting to reconnect to ") +
             node.getName());
        // The null socket makes this open a fresh connection, which goes into the list as
        // available. If that fails, the node goes offline and its sockets leave both lists.
        if (!establishOutgoingConnection(node, nullptr, true)) {
          note(String("BRSocketMgr::returnSocketsToPool setting") + node.getName() + " to offline");
          ClusterMonitor::instance()->setNodeOffline(node.getName());
          removeNodeSockets(node);
        }
      } else if (timedOut) {
        // The stream may hold half a message or a late answer that the next exchange would take
        // for its own, so the connection is not reused. getOutgoingSockets connects anew when it
        // finds none for the node.
        if (outgoing.remove(s) == EC_SHUTTING_DOWN) return;
      } else {
        s->setState(BRSocket::AWAITING_SEND);
        if (outgoing.makeAvailable(s) == EC_SHUTTING_DOWN) return;
      }
    } else if (list == &incoming) {
      // No reconnection here, since it is the peer that opens incoming connections.
      if (isBroken(state) || timedOut) {
        incoming.remove(s);
      } else {
        s->setState(BRSocket::AWAITING_RECV);
        if (incoming.makeAvailable(s) == EC_SHUTTING_DOWN) return;
      }
    } else {
      list->remove(s);
    }
  }
}

namespace {

// Used both to build the poll set and to read it back, so the two agree on which sockets wait.
bool inSelectSet(const SocketRef& s, bool forSend) {
  return s->getFd() != BRSocket::NOT_CONNECTED && waitsFor(s->getState(), forSend);
}

}  // namespace

// Leaves maxFd at -1 when no socket waits, which select takes as its sign that there is nothing to
// poll.
void BRSocketMgr::buildSelectSet(const std::vector<SocketRef>& sockets, std::vector<pollfd>& set,
                                 int* maxFd, bool forSend) {
  set.clear();
  *maxFd = -1;
  auto events = static_cast<short>(forSend ? POLLOUT : POLLIN);
  for (const SocketRef& s : sockets) {
    if (!inSelectSet(s, forSend)) continue;
    set.push_back(pollfd{s->getFd(), events, 0});
    *maxFd = std::max(*maxFd, s->getFd());
  }
}

ErrorCode BRSocketMgr::select(const std::vector<SocketRef>& sockets, std::vector<SocketRef>& ready,
                              CountdownTimer& timer, bool forSend) {
  ready.clear();
  std::vector<pollfd> set;
  int maxFd = -1;
  buildSelectSet(sockets, set, &maxFd, forSend);
  if (maxFd < 0) return EC_NO_DESCRIPTORS_REMAINING;
  // Bytes that came with an accepted connection are ready without a wait.
  auto carries = [forSend](const SocketRef& s) {
    return !forSend && inSelectSet(s, false) && s->hasCarriedBytes();
  };
  const bool carried = std::any_of(sockets.begin(), sockets.end(), carries);
  int n;
  do {
    // The 0.999 rounds a fraction up: 0.0004 seconds gives 1 ms rather than 0, so the end of a
    // countdown does not turn into a busy loop. An expired timer still gives 0, a look without
    // waiting.
    int ms = carried ? 0 : static_cast<int>(timer.remaining() * 1000.0 + 0.999);
    n = ::poll(set.data(), set.size(), ms);
  } while (n < 0 && errno == EINTR && !timer.expired());
  if (n < 0) return EC_SELECT_ERROR;
  if (n == 0 && !carried) return EC_SELECT_TIMEOUT;
  // The set holds the descriptors of the waiting sockets in list order.
  size_t next = 0;
  for (const SocketRef& s : sockets) {
    // Walks the list and the set in step. With descriptors 5, 7 and 9 of which 7 does not wait,
    // the set is 5, 9: socket 7 is compared with 9 and skipped, then 9 matches.
    if (next == set.size() || set[next].fd != s->getFd()) continue;
    // Any event counts, including the error and hang-up flags that poll reports unasked; the
    // following send or receive then finds the failure.
    if (set[next++].revents != 0 || carries(s)) ready.push_back(s);
  }
  return OK;
}

// Looks at states only. Sockets that are all in a time-out state do not pass, so callers must set
// them to waiting again first.
ErrorCode BRSocketMgr::anySocketReady(const std::vector<SocketRef>& sockets, bool forSend) {
  if (sockets.empty()) return EC_NO_GOOD_SOCKETS;
  uint32_t waiting = forSend ? BRSocket::AWAITING_SEND : BRSocket::AWAITING_RECV;
  bool any = std::any_of(sockets.begin(), sockets.end(), [&](const SocketRef& s) {
    return s->getState() == BRSocket::UNKNOWN || s->getState() == waiting;
  });
  return any ? OK : EC_NO_GOOD_SOCKETS;
}

bool BRSocketMgr::setStateOfActive(const std::vector<SocketRef>& sockets, uint32_t state) {
  bool any = false;
  for (const SocketRef& s : sockets) {
    if (isActive(s->getState())) {
      s->setState(state);
      any = true;
    }
  }
  return any;
}

// Works on its own copy of the list and erases sockets as they finish, so the caller's list stays
// whole. OK means that each socket finished without an error.
ErrorCode BRSocketMgr::sendRecv(std::vector<SocketRef> sockets, bool forSend, CountdownTimer& timer,
                                float perSocketSeconds, bool keepReceiving) {
  uint32_t errorState = forSend ? BRSocket::SEND_ERROR : BRSocket::RECV_ERROR;
  uint32_t timeoutState = forSend ? BRSocket::SEND_TIMEOUT : BRSocket::RECV_TIMEOUT;
  ErrorCode incomplete = forSend ? EC_SEND_INCOMPLETE : EC_RECV_INCOMPLETE;
  if (!isRunning()) {
    setStateOfActive(sockets, errorState);
    return incomplete;
  }
  ErrorCode r = anySocketReady(sockets, forSend);
  if (r != OK) return r;
  for (const SocketRef& s : sockets) {
    if (s->getState() == BRSocket::UNKNOWN) {
      // The poll set leaves out UNKNOWN sockets, so they would never get a turn.
      s->setState(forSend ? BRSocket::AWAITING_SEND : BRSocket::AWAITING_RECV);
    }
  }
  // Each ready socket gets one pass that never waits: it takes what its peer
  // allows now and goes on at its next turn, so a slow peer delays only
  // itself. The per-socket limit bounds the whole call.
  CountdownTimer bound(perSocketSeconds > 0 && perSocketSeconds < timer.remaining()
                           ? perSocketSeconds
                           : timer.remaining());
  CountdownTimer noWait(0);
  bool failed = false;
  std::vector<SocketRef> ready;
  while (!sockets.empty() && !bound.expired()) {
    r = select(sockets, ready, bound, forSend);
    // The sockets left are in no waiting state; the result is then incomplete, because the list is
    // not empty.
    if (r == EC_NO_DESCRIPTORS_REMAINING) break;
    if (r == EC_SELECT_TIMEOUT) {
      setStateOfActive(sockets, timeoutState);
      return EC_SELECT_TIMEOUT;
    }
    if (r == EC_SELECT_ERROR) {
      note("BRSocketMgr::sendRecv error calling BRSocketMgr::select");
      setStateOfActive(sockets, errorState);
      return EC_SELECT_ERROR;
    }
    for (const SocketRef& s : ready) {
      ErrorCode step = forSend ? s->sendBuffer(noWait) : s->recvMessage(noWait);
      if (step != OK && s->getState() == timeoutState) continue;  // the peer is not done yet
      // The message was handed on and the socket waits again, so it stays in the set and can
      // receive another one within the same call.
      if (step == OK && keepReceiving && !forSend && s->getCurrentMessage() == nullptr &&
          s->getState() == BRSocket::AWAITING_RECV) {
        continue;
      }
      // Erasing a failed socket empties the list just as success does, so the failure has to be
      // remembered.
      if (step != OK) failed = true;
      std::erase(sockets, s);
    }
  }
  setStateOfActive(sockets, timeoutState);
  return sockets.empty() && !failed ? OK : incomplete;
}

void BRSocketMgr::setMaxSocketsPerNode(int n) {
  // A limit of 0 or less is ignored, and a stored limit of 0 stays as it is. Only the outgoing
  // list is told.
  if (maxSocketsPerNode > 0 && n > 0) {
    maxSocketsPerNode = static_cast<uint32_t>(n);
    outgoing.setMaxSockets(n);
  }
}

bool BRSocketMgr::removeFromOwnerList(const SocketRef& s) {
  SocketPtrList* list = s ? s->getOwnerList() : nullptr;
  return list != nullptr && list->remove(s) == OK;
}

bool BRSocketMgr::addIncoming(const SocketRef& s, bool available) {
  return s && incoming.add(s, available) == OK;
}

bool BRSocketMgr::makeIncomingUnavailable(const SocketRef& s) {
  return s && incoming.makeUnavailable(s) == OK;
}

bool BRSocketMgr::removeIncoming(const SocketRef& s) { return s && incoming.remove(s) == OK; }

bool BRSocketMgr::removeOutgoing(const SocketRef& s) { return s && outgoing.remove(s) == OK; }

// Takes the idle incoming sockets out of their list for one round; those that
// are marked or broken are closed instead.
ErrorCode BRSocketMgr::collectIncoming(std::vector<SocketRef>& collected) {
  std::vector<SocketRef> taken;
  ErrorCode r = incoming.takeAvailable(taken);
  collected.clear();
  if (r != OK) return r;
  std::vector<SocketRef> doomed;
  for (const SocketRef& s : taken) {
    uint32_t state = s->getState();
    bool fit = state == BRSocket::UNKNOWN || state == BRSocket::AWAITING_RECV ||
               state == BRSocket::RECV_TIMEOUT || state == BRSocket::RECEIVING;
    // RECV_TIMEOUT is fit because an idle socket ends each quiet round in it. Overdue sockets are
    // dropped so that a peer which stops halfway through a message does not keep its connection
    // forever.
    if (s->takeRemovalMark() == 0 && fit && !s->receiveOverdue()) {
      // anySocketReady accepts only UNKNOWN and AWAITING_RECV, so a timed-out socket must be set
      // back before the next sendRecv.
      s->setState(BRSocket::AWAITING_RECV);
      collected.push_back(s);
    } else {
      doomed.push_back(s);
    }
  }
  if (doomed.empty()) return OK;
  r = incoming.removeSockets(doomed);
  // A socket that has already left the list counts as removed.
  return r == OK || r == EC_SOCKET_NOT_IN_LIST ? OK : r == EC_SHUTTING_DOWN ? r : ERROR;
}

void BRSocketMgr::runIncomingRound() {
  // One countdown covers the whole round: what the polling leaves of it is slept away at the end.
  CountdownTimer slice(getSelectSlice());
  std::vector<SocketRef> collected;
  if (collectIncoming(collected) == EC_SHUTTING_DOWN) {
    setRunning(false);
    return;
  }
  if (!collected.empty()) {
    // The result is not needed, since the state of each socket tells below what became of it.
    sendRecv(collected, false, slice, static_cast<float>(getReceiveTimeout()), true);
  }
  for (const SocketRef& s : collected) {
    if (std::unique_ptr<BRMsg> message = s->takePendingMessage()) {
      // From here on the socket belongs to the message and its consumer.
      if (BRMessageMgr::instance()->enqueueAsIncomingMsg(message)) continue;
      note("couldn't enqueue message");
      // The message is dropped, but its connection is kept: the socket is detached, emptied and
      // set to wait for the next message.
      message->releaseSockets();
      s->clearReceiveBuffer();
      s->setState(BRSocket::AWAITING_RECV);
    }
    uint32_t state = s->getState();
    if (isBroken(state) || s->receiveOverdue()) {
      incoming.remove(s);
    } else {
      incoming.makeAvailable(s);
    }
  }
  // Without this wait the thread would spin when there are no sockets or sendRecv returns early.
  // stopThread cuts it short through the flag and the notification.
  std::unique_lock guard(wakeMutex);
  wake.wait_for(guard, std::chrono::duration<double>(slice.remaining()),
                [] { return !isRunning(); });
}

// Thread entry; the argument is the manager that start() passed, which must outlive the thread,
// and stopThread ensures that by joining.
void* BRSocketMgr::incomingSocketLoop(void* argument) {
  auto* manager = static_cast<BRSocketMgr*>(argument);
  while (manager != nullptr && isRunning()) manager->runIncomingRound();
  return nullptr;
}

}  // namespace BRSearchUtil

/*
 * Keeps a thread-safe pool of shared socket references in two vectors: the sockets the list holds
 * and, among them, the idle ones. takeAvailable or the sorted list's find hands idle sockets out;
 * makeAvailable brings them back, or passes them to remove when they are marked or the list is
 * shutting down. makeAllUnavailable and clearListAndDeleteAll raise the shutting-down flag, and
 * add and the hand-out calls then refuse until reopen clears it. The sorted variant keeps both
 * vectors ordered because its find searches by halving.
 */
#include "searchutil/cluster/SocketPtrList.h"

#include <algorithm>
#include <mutex>

#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {
// The owner link is cleared first, so the socket no longer points at this list when it is closed.
void discard(const SocketRef& s) {
  s->setOwnerList(nullptr);
  s->close();
}
}  // namespace

// The derived part is already gone here and virtual calls would reach the base versions, so
// deleteAll locks through the non-virtual lockBoth.
SocketPtrList::~SocketPtrList() { deleteAll(true); }

void SocketPtrList::note(const String& text) const {
  Logger::log(0, text, __FILE__, __LINE__, getComponentName(), nullptr);
}

// Removes the first match only and keeps the order of the rest, which the sorted list depends on.
// The caller holds the lock that guards the vector.
bool SocketPtrList::eraseFrom(std::vector<SocketRef>& list, const SocketRef& s) {
  auto found = std::find(list.begin(), list.end(), s);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

ErrorCode SocketPtrList::add(const SocketRef& s, bool isAvailable) {
  {
    std::shared_lock guard(availableLock);
    if (shuttingDown) {
      note("SocketPtrList::add not adding socket -- shutting down");
      discard(s);
      return EC_SHUTTING_DOWN;
    }
  }
  {
    std::unique_lock guard(socketsLock);
    sockets.push_back(s);
    s->setOwnerList(this);
  }
  if (isAvailable) {
    std::unique_lock guard(availableLock);
    s->setCurrentMessage(nullptr);
    available.push_back(s);
  }
  return OK;
}

ErrorCode SocketPtrList::makeAvailable(const SocketRef& s) {
  ErrorCode result = OK;
  {
    std::unique_lock guard(availableLock);
    if (shuttingDown) {
      note("SocketPtrList::makeAvailable cannot make available -- shutting down");
      result = EC_SHUTTING_DOWN;
    } else {
      s->setCurrentMessage(nullptr);
      // A socket handed back twice must not be listed twice, or two users could be given the same
      // one.
      if (std::find(available.begin(), available.end(), s) == available.end()) {
        available.push_back(s);
      }
    }
  }
  // remove locks availableLock itself and the mutex is not recursive, so this waits until the
  // block above has released it.
  if (s->takeRemovalMark() != 0 || result == EC_SHUTTING_DOWN) remove(s);
  return result;
}

// The socket is taken out even during shutdown, with EC_SHUTTING_DOWN in place of OK. One that was
// not idle gives EC_SOCKET_NOT_IN_LIST in either state.
ErrorCode SocketPtrList::makeUnavailable(const SocketRef& s) {
  std::unique_lock guard(availableLock);
  ErrorCode result = OK;
  if (shuttingDown) {
    note("SocketPtrList::makeAvailable cannot make available -- shutting down");
    result = EC_SHUTTING_DOWN;
  }
  if (eraseFrom(available, s)) {
    if (shuttingDown) {
      note("makeUnavailable found socket in available list after makeAllUnavailable was called!");
    }
    return result;
  }
  note("SocketPtrList::makeAvailable cannot find socket in list");
  return EC_SOCKET_NOT_IN_LIST;
}

// Closes the socket whether or not it was found; that is how one already dropped by deleteAll gets
// closed when its user returns it. Pass a reference that lives outside both vectors, since s is
// used again after the erasing.
ErrorCode SocketPtrList::remove(const SocketRef& s) {
  {
    std::unique_lock guard(availableLock);
    eraseFrom(available, s);
  }
  bool found = false;
  {
    std::unique_lock guard(socketsLock);
    found = eraseFrom(sockets, s);
  }
  discard(s);
  if (!found) {
    note("SocketPtrList::remove cannot find socket in list!");
    return EC_SOCKET_NOT_IN_LIST;
  }
  return OK;
}

// Closes the idle sockets and leaves those in use in the list; makeAvailable removes them when
// they come back and it sees the flag. A second call changes nothing.
ErrorCode SocketPtrList::makeAllUnavailable() {
  std::vector<SocketRef> doomed;
  lockAll();
  if (shuttingDown) {
    unlockAll();
    return EC_SHUTTING_DOWN;
  }
  shuttingDown = true;
  for (const SocketRef& s : available) {
    if (!eraseFrom(sockets, s)) {
      Logger::log(1,
                  "makeAllUnavailable discovered a socket in the  available list, which was not "
                  "in the sockets list",
                  __FILE__, __LINE__, getComponentName(), nullptr);
    }
    doomed.push_back(s);
  }
  available.clear();
  unlockAll();
  // Closing waits until the locks are free so that other threads are not held up by it.
  for (const SocketRef& s : doomed) discard(s);
  return OK;
}

void SocketPtrList::removeNode(const BRNode& node) {
  std::vector<SocketRef> doomed;
  lockAll();
  for (auto it = available.begin(); it != available.end();) {
    if ((*it)->getPeerName() == node.getName()) {
      eraseFrom(sockets, *it);
      doomed.push_back(*it);
      it = available.erase(it);
    } else {
      ++it;
    }
  }
  // The loop above took the idle sockets to this node out of the vector, so a match here is in
  // use; its mark makes makeAvailable remove it on return.
  for (const SocketRef& s : sockets) {
    if (s->getPeerName() == node.getName()) s->markForRemoval();
  }
  unlockAll();
  for (const SocketRef& s : doomed) discard(s);
}

// Sockets still in use are only marked: their users hold references and close
// them when they hand them back; the list lets go of all of them.
ErrorCode SocketPtrList::clearListAndDeleteAll() {
  deleteAll(false);
  return OK;
}

void SocketPtrList::deleteAll(bool quiet) {
  std::vector<SocketRef> all;
  std::vector<SocketRef> idle;
  lockBoth();
  shuttingDown = true;
  bool hadAvailable = !available.empty();
  // Emptying both vectors under the locks means no other thread can reach a socket through the
  // list while it is being closed below.
  idle.swap(available);
  all.swap(sockets);
  unlockBoth();
  if (hadAvailable && !quiet) note("clearListAndDeleteAll called with available sockets!");
  for (const SocketRef& s : all) {
    s->setOwnerList(nullptr);
    if (std::find(idle.begin(), idle.end(), s) != idle.end()) {
      s->close();
    } else {
      s->markForRemoval();
    }
  }
}

void SocketPtrList::lockAll() { lockBoth(); }

void SocketPtrList::unlockAll() { unlockBoth(); }

// Between this and unlockBoth, do not call a method that locks, such as remove or socketCount: the
// thread would wait for itself.
void SocketPtrList::lockBoth() {
  availableLock.lock();
  socketsLock.lock();
}

void SocketPtrList::unlockBoth() {
  socketsLock.unlock();
  availableLock.unlock();
}

ErrorCode SocketPtrList::getAvailable(std::vector<SocketRef>& out) {
  out.clear();
  std::shared_lock guard(availableLock);
  if (shuttingDown) return EC_SHUTTING_DOWN;
  out = available;
  return OK;
}

ErrorCode SocketPtrList::takeAvailable(std::vector<SocketRef>& out) {
  out.clear();
  std::unique_lock guard(availableLock);
  if (shuttingDown) return EC_SHUTTING_DOWN;
  // out was just cleared, so the swap leaves the idle set empty. The sockets vector still holds
  // these sockets, so removeNode can mark them while the caller has them.
  out.swap(available);
  return OK;
}

// Each socket passed in is closed, even one the list did not hold; that one only changes the
// result and does not stop the rest.
ErrorCode SocketPtrList::removeSockets(const std::vector<SocketRef>& list) {
  ErrorCode result = OK;
  lockAll();
  for (const SocketRef& s : list) {
    eraseFrom(available, s);
    if (!eraseFrom(sockets, s)) result = EC_SOCKET_NOT_IN_LIST;
  }
  unlockAll();
  for (const SocketRef& s : list) discard(s);
  return result;
}

void SocketPtrList::reopen() {
  std::unique_lock guard(availableLock);
  shuttingDown = false;
}

bool SocketPtrList::containsSocket(const SocketRef& s) const {
  std::shared_lock guard(socketsLock);
  return std::find(sockets.begin(), sockets.end(), s) != sockets.end();
}

bool SocketPtrList::containsAvailable(const SocketRef& s) const {
  std::shared_lock guard(availableLock);
  return std::find(available.begin(), available.end(), s) != available.end();
}

size_t SocketPtrList::socketCount() const {
  std::shared_lock guard(socketsLock);
  return sockets.size();
}

size_t SocketPtrList::availableCount() const {
  std::shared_lock guard(availableLock);
  return available.size();
}

void SocketPtrList::dump() {
  lockAll();
  String text("Contents of list: \n");
  for (const SocketRef& s : sockets) text += s->toString() + "\n";
  text += "\nAvailable contents:\n";
  for (const SocketRef& s : available) text += s->toString() + "\n";
  unlockAll();
  note(text);
}

// upper_bound places a socket behind those that compare equal, so find, which starts at the first
// of them, takes the one that has been idle longest.
void SortedSocketPtrList::insertSorted(std::vector<SocketRef>& list, const SocketRef& s) {
  auto at = std::upper_bound(
      list.begin(), list.end(), s,
      [](const SocketRef& a, const SocketRef& b) { return BRSocket::lessThan(a.get(), b.get()); });
  list.insert(at, s);
}

ErrorCode SortedSocketPtrList::add(const SocketRef& s, bool isAvailable) {
  note("SortedSocketPtrList::add called");
  lockAll();
  if (shuttingDown) {
    unlockAll();
    note("SortedSocketPtrList::add cannot add -- shutting down");
    discard(s);
    return EC_SHUTTING_DOWN;
  }
  insertSorted(sockets, s);
  s->setOwnerList(this);
  if (isAvailable) {
    s->setCurrentMessage(nullptr);
    insertSorted(available, s);
  }
  unlockAll();
  return OK;
}

ErrorCode SortedSocketPtrList::makeAvailable(const SocketRef& s) {
  ErrorCode result = OK;
  {
    std::unique_lock guard(availableLock);
    s->setCurrentMessage(nullptr);
    if (shuttingDown) {
      note("SortedSocketPtrList::makeAvailable will do nothing -- shutting down");
      result = EC_SHUTTING_DOWN;
    } else {
      // Two sockets match when neither sorts before the other. With maxSockets at 2 and two
      // matches idle, a third is removed with EC_MAX_SOCKETS_EXCEEDED.
      auto same = [&](const SocketRef& other) {
        return !BRSocket::lessThan(other.get(), s.get()) &&
               !BRSocket::lessThan(s.get(), other.get());
      };
      if (std::count_if(available.begin(), available.end(), same) >= maxSockets) {
        note(
            "SortedSocketPtrList::makeAvailable found maxsockets exceeded, removing socket "
            "instead");
        result = EC_MAX_SOCKETS_EXCEEDED;
      } else if (std::find(available.begin(), available.end(), s) == available.end()) {
        insertSorted(available, s);
      }
    }
  }
  if (s->takeRemovalMark() != 0 || result != OK) remove(s);
  return result;
}

ErrorCode SortedSocketPtrList::find(const BRNode& node, SocketRef& out) {
  out.reset();
  std::vector<SocketRef> doomed;
  ErrorCode result = EC_SOCKET_NOT_IN_LIST;
  {
    std::unique_lock guard(availableLock);
    if (shuttingDown) {
      note("SortedSocketPtrList::find cannot find -- shutting down");
      return EC_SHUTTING_DOWN;
    }
    BRSocket probe(node);
    for (;;) {
      auto at = std::lower_bound(
          available.begin(), available.end(), &probe,
          [](const SocketRef& a, const BRSocket* b) { return BRSocket::lessThan(a.get(), b); });
      // With no idle socket for this peer, lower_bound lands on another peer's socket or the end.
      if (at == available.end() || (*at)->getPeerName() != node.getName()) break;
      SocketRef candidate = std::move(*at);
      available.erase(at);
      if (!candidate->isEof() && candidate->takeRemovalMark() == 0) {
        out = candidate;
        result = OK;
        break;
      }
      // The unusable socket has left the idle set, so the next round sees the one behind it.
      // Removal waits for the end because remove needs availableLock.
      note("SortedSocketPtrList::find found eof socket");
      doomed.push_back(candidate);
    }
  }
  for (const SocketRef& s : doomed) remove(s);
  return result;
}

// Zero and negative values are ignored. A lower limit closes nothing at once; it applies when a
// socket is next made available.
void SortedSocketPtrList::setMaxSockets(int n) {
  std::unique_lock guard(availableLock);
  if (n > 0) maxSockets = static_cast<uint32_t>(n);
}

}  // namespace BRSearchUtil

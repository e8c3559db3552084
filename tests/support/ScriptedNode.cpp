/*
 * Plays prepared scripts as a TCP server on one background thread. The constructor opens the
 * listener and an eventfd, then starts serve, which accepts a connection, has play run its script
 * and counts it as finished. What is read goes into received_ under mutex_, where the test's
 * threads look at it. The destructor signals the eventfd, which is watched by every poll here, and
 * joins the thread before it closes the two descriptors.
 */
#include "tests/support/ScriptedNode.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "tests/support/Loopback.h"

namespace testsupport {

namespace {

// Bounds a whole READ_UNTIL step, not each receive in it; kDrainMs does the same for finish.
constexpr int kReadBoundMs = 10000;
constexpr int kDrainMs = 1000;

NodeStep makeStep(NodeStep::Kind kind, std::string bytes = {}, int pieceBytes = 0,
                  int milliseconds = 0) {
  NodeStep step;
  step.kind = kind;
  step.bytes = std::move(bytes);
  step.pieceBytes = pieceBytes;
  step.milliseconds = milliseconds;
  return step;
}

// MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would by
// default end the test process. A short send goes on where it stopped: if 4 of 10 bytes went out,
// the next call offers the other 6.
void sendAll(int socket, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t sent = ::send(socket, data, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;  // the peer went away; the script goes on regardless
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
}

}  // namespace

NodeStep NodeStep::send(std::string bytes) { return makeStep(SEND, std::move(bytes)); }
NodeStep NodeStep::trickle(std::string bytes, int pieceBytes, int milliseconds) {
  return makeStep(TRICKLE, std::move(bytes), pieceBytes, milliseconds);
}
NodeStep NodeStep::readLine() { return makeStep(READ_UNTIL, "\n"); }
NodeStep NodeStep::readUntil(std::string terminator) {
  return makeStep(READ_UNTIL, std::move(terminator));
}
NodeStep NodeStep::stall(int milliseconds) { return makeStep(STALL, {}, 0, milliseconds); }
NodeStep NodeStep::reset() { return makeStep(RESET); }
NodeStep NodeStep::close() { return makeStep(CLOSE); }

NodeScript ScriptedNode::answering(const std::string& greeting, const std::string& reply) {
  return {NodeStep::send(greeting), NodeStep::readLine(), NodeStep::send(reply)};
}

ScriptedNode::ScriptedNode(std::vector<NodeScript> scripts) : scripts_(std::move(scripts)) {
  // One empty script keeps scripts_.size() - 1 in serve from wrapping around; such a connection
  // goes straight to finish.
  if (scripts_.empty()) scripts_.emplace_back();
  listener_ = listenOnLoopback(port_);
  stopEvent_ = ::eventfd(0, EFD_CLOEXEC);
  // The destructor does not run when a constructor throws, so whichever descriptor did open is
  // closed here.
  if (listener_ < 0 || stopEvent_ < 0) {
    if (listener_ >= 0) ::close(listener_);
    if (stopEvent_ >= 0) ::close(stopEvent_);
    throw std::runtime_error("scripted node cannot listen");
  }
  // Comes last because serve uses the descriptors at once.
  thread_ = std::thread([this] { serve(); });
}

ScriptedNode::~ScriptedNode() {
  // Nothing reads the eventfd, so after this one write it stays readable and each later poll on it
  // returns at once.
  std::uint64_t one = 1;
  (void)!::write(stopEvent_, &one, sizeof one);
  thread_.join();
  ::close(listener_);
  ::close(stopEvent_);
}

std::vector<std::string> ScriptedNode::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

// Includes the connection still being played, as serve adds its entry before play starts.
int ScriptedNode::connectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(received_.size());
}

bool ScriptedNode::waitForFinished(int connections, int milliseconds) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // finished_ counts from construction on, so connections that ended before this call count too.
  return finishedChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return finished_ >= connections; });
}

// Waits for the time, or until the node is destroyed: false then.
bool ScriptedNode::pause(int milliseconds) const {
  pollfd stop{stopEvent_, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&stop, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  // poll gives 0 when the time ran out and 1 when the stop event is set. A time of 0 only checks
  // for the stop; a negative one, such as FOREVER, waits for nothing else.
  return ready == 0;
}

void ScriptedNode::serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stopEvent_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    std::size_t index;
    {
      // The lock must be released before play, whose reads take the same non-recursive mutex.
      std::lock_guard<std::mutex> lock(mutex_);
      index = received_.size();
      received_.emplace_back();
      scanned_.push_back(0);
    }
    // With two scripts, connections 0, 1 and 2 play scripts 0, 1 and 1.
    play(socket, scripts_[std::min(index, scripts_.size() - 1)], index);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++finished_;
    }
    finishedChanged_.notify_all();
  }
}

void ScriptedNode::play(int socket, const NodeScript& script, std::size_t index) {
  for (const NodeStep& step : script) {
    if (!pause(0)) {  // the node is going away
      ::close(socket);
      return;
    }
    switch (step.kind) {
      case NodeStep::SEND:
        sendAll(socket, step.bytes.data(), step.bytes.size());
        break;
      case NodeStep::TRICKLE:
        for (std::size_t at = 0; at < step.bytes.size(); at += step.pieceBytes) {
          // Leaves only the loop over the pieces; the check before the next step, or finish after
          // the last one, then closes the socket.
          if (!pause(step.milliseconds)) break;
          // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2.
          std::size_t piece = std::min<std::size_t>(step.pieceBytes, step.bytes.size() - at);
          sendAll(socket, step.bytes.data() + at, piece);
        }
        break;
      case NodeStep::READ_UNTIL:
        // The result is not used: after a time-out or an early close by the peer, the script goes
        // on with its next step.
        readUntil(socket, index, step.bytes);
        break;
      case NodeStep::STALL:
        pause(step.milliseconds);
        break;
      case NodeStep::RESET: {
        // Lingering switched on with a time of 0 makes close drop unsent data and send a reset.
        linger abort{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(socket);
        return;
      }
      case NodeStep::CLOSE:
        ::close(socket);
        return;
    }
  }
  finish(socket, index);
}

// Receives until the terminator has come after what earlier reads took; false
// when the peer closed, the read bound ran out or the node stops.
bool ScriptedNode::readUntil(int socket, std::size_t index, const std::string& terminator) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadBoundMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // If "a\nb\n" comes in one receive, the first readLine moves scanned_ to 2 and the second
      // finds its line feed at 3 without receiving. A failed search leaves scanned_ alone, so a
      // terminator split between two receives is still found.
      std::size_t found = received_[index].find(terminator, scanned_[index]);
      if (found != std::string::npos) {
        scanned_[index] = found + terminator.size();
        return true;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The test for 0 or less also keeps a negative time from poll, which would wait without end.
    if (left.count() <= 0 || !receiveSome(socket, index, static_cast<int>(left.count()))) {
      return false;
    }
  }
}

// One receive within the time; false at the end of the stream, on failure,
// time-out or stop.
bool ScriptedNode::receiveSome(int socket, std::size_t index, int milliseconds) {
  pollfd waits[2] = {{socket, POLLIN, 0}, {stopEvent_, POLLIN, 0}};
  int ready = ::poll(waits, 2, milliseconds);
  // True here means only that the caller may try again; it works out the time left anew.
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0 || waits[1].revents != 0) return false;
  char piece[4096];
  ssize_t count = ::recv(socket, piece, sizeof piece, 0);
  if (count < 0 && errno == EINTR) return true;
  if (count <= 0) return false;
  // Locked only for the append, so received() does not have to wait while this thread polls.
  std::lock_guard<std::mutex> lock(mutex_);
  received_[index].append(piece, static_cast<std::size_t>(count));
  return true;
}

// Shutting down the sending side shows the peer the end of the stream while its bytes can still be
// read. Closing with unread input could reset the connection and lose a reply the peer has not
// read yet.
void ScriptedNode::finish(int socket, std::size_t index) {
  ::shutdown(socket, SHUT_WR);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !receiveSome(socket, index, static_cast<int>(left.count()))) break;
  }
  ::close(socket);
}

}  // namespace testsupport

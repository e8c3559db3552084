#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// One step of a scripted node's part in a connection.
struct NodeStep {
  enum Kind { SEND, TRICKLE, READ_UNTIL, STALL, RESET, CLOSE };

  Kind kind = CLOSE;
  std::string bytes;
  int pieceBytes = 0;
  int milliseconds = 0;

  static NodeStep send(std::string bytes);
  // The bytes in pieces of pieceBytes, with a pause before each piece.
  static NodeStep trickle(std::string bytes, int pieceBytes, int milliseconds);
  // Waits until a line feed has come (a request ends with one).
  static NodeStep readLine();
  static NodeStep readUntil(std::string terminator);
  // Says nothing for a while; FOREVER lasts until the node is destroyed.
  static constexpr int FOREVER = -1;
  static NodeStep stall(int milliseconds);
  // Drops the connection with a reset instead of an orderly close.
  static NodeStep reset();
  // Closes at once, without waiting for the peer to finish.
  static NodeStep close();
};

using NodeScript = std::vector<NodeStep>;

// A search node for tests: it listens on 127.0.0.1 on a free port, takes one
// connection at a time, plays a script on it and records every byte that it
// receives. Connection i plays script i; later ones play the last script.
//
// A script that runs out ends the connection in order: the node stops
// writing, reads what the peer still sends until the peer closes (for at most
// a second), then closes. Every read and stall is bounded, and destruction
// ends a stall at once, so a test never hangs on the node. All members may
// be called from any thread.
class ScriptedNode {
 public:
  explicit ScriptedNode(std::vector<NodeScript> scripts);
  explicit ScriptedNode(NodeScript script) : ScriptedNode(std::vector<NodeScript>{script}) {}
  ~ScriptedNode();
  ScriptedNode(const ScriptedNode&) = delete;
  ScriptedNode& operator=(const ScriptedNode&) = delete;

  int port() const { return port_; }
  static const char* host() { return "127.0.0.1"; }

  // The bytes that each connection brought so far, in the order the
  // connections came.
  std::vector<std::string> received() const;
  int connectionCount() const;
  // Waits at most the time for the given number of connections to end.
  bool waitForFinished(int connections, int milliseconds) const;

  // The usual part of a node: greets, waits for the request and answers.
  static NodeScript answering(const std::string& greeting, const std::string& reply);

 private:
  void serve();
  void play(int socket, const NodeScript& script, std::size_t index);
  bool readUntil(int socket, std::size_t index, const std::string& terminator);
  bool receiveSome(int socket, std::size_t index, int milliseconds);
  bool pause(int milliseconds) const;
  void finish(int socket, std::size_t index);

  std::vector<NodeScript> scripts_;
  int listener_ = -1;
  int stopEvent_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable finishedChanged_;
  std::vector<std::string> received_;
  std::vector<std::size_t> scanned_;
  int finished_ = 0;
  std::thread thread_;
};

}  // namespace testsupport

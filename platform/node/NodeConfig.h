#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace node {

struct Peer {
  std::string host;
  int port = 0;
};

// How a node is started: from the command line and the environment.
struct NodeConfig {
  std::string dataDir;
  int port = 0;
  int exchangePort = 0;
  std::vector<Peer> peers;
  std::string ackWord;
  std::string requestKey;
  // How long a connection may pause before the node gives it up. A client
  // streams a doc set while it extracts the text of its files, and waits up
  // to two minutes for the extraction of one file, so a request may pause
  // that long and still be whole.
  std::chrono::milliseconds idleTimeout{180000};
  std::size_t maxConnections = 64;

  // Reads "--data DIR [--port N] [--exchange-port N] [--peer HOST:PORT]..."
  // and the variables BRSEARCH_ACK_WORD and BRSEARCH_REQUEST_KEY. Throws
  // std::invalid_argument with a message for the user.
  static NodeConfig fromCommandLine(int argc, const char* const* argv);
  static constexpr const char* USAGE =
      "usage: search-node --data DIR [--port N] [--exchange-port N] [--peer HOST:PORT]...";
};

}  // namespace node

#pragma once

#include <memory>
#include <string>

#include "platform/node/AdminCommands.h"
#include "platform/node/CommandRouter.h"
#include "platform/node/FileExchange.h"
#include "platform/node/Handshake.h"
#include "platform/node/Index.h"
#include "platform/node/Listener.h"
#include "platform/node/MappingStore.h"
#include "platform/node/NodeConfig.h"
#include "platform/node/NodeState.h"

namespace node {

// A whole node: the documents in DIR/index, the mappings in DIR/mappings,
// the file exchange confined to DIR/exchange, and the two listeners. start()
// opens everything and throws (std::system_error, Xapian::Error) when it
// cannot; stop(), also run by the destructor, waits for the connections in
// progress to end.
class NodeServer {
 public:
  explicit NodeServer(NodeConfig config);
  ~NodeServer();
  NodeServer(const NodeServer&) = delete;
  NodeServer& operator=(const NodeServer&) = delete;

  void start();
  void stop();
  int port() const { return search_.port(); }
  int exchangePort() const { return exchange_.port(); }

 private:
  void serveSearch(Connection& connection);

  NodeConfig config_;
  NodeState state_;
  Handshake handshake_;
  Index docs_;
  MappingStore mappings_;
  FileExchange files_;
  std::unique_ptr<AdminCommands> admin_;
  std::unique_ptr<CommandRouter> router_;
  Listener search_;
  Listener exchange_;
};

}  // namespace node

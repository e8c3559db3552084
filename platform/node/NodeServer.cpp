/*
 * Wires the parts of a node together and carries a search connection from handshake to reply.
 * start() opens the storage and both ports, builds the command objects and then lets the listeners
 * run; stop() ends the listeners in the opposite order. A search connection brings one command,
 * which passes from the handshake through the reader to the router.
 */
#include "platform/node/NodeServer.h"

#include <filesystem>

#include "platform/node/ReplyWriter.h"

namespace node {

NodeServer::NodeServer(NodeConfig config)
    : config_(std::move(config)),
      handshake_(config_.ackWord, config_.requestKey),
      docs_(config_.dataDir + "/index"),
      mappings_(config_.dataDir + "/mappings"),
      files_(config_.dataDir + "/exchange"),
      search_([this](Connection& connection) { serveSearch(connection); },
              [](Connection& connection) { connection.writeAll(Handshake::BACKLOG_LINE); },
              config_.maxConnections, config_.idleTimeout),
      exchange_([this](Connection& connection) { files_.serve(connection); },
                [](Connection& connection) { connection.writeAll("qxxd busy\n"); },
                config_.maxConnections, config_.idleTimeout) {}

NodeServer::~NodeServer() { stop(); }

void NodeServer::start() {
  std::filesystem::create_directories(config_.dataDir + "/exchange");
  docs_.create();
  mappings_.open();
  exchange_.open(config_.exchangePort);
  search_.open(config_.port);
  // The port is asked of the listener after open(), so the name carries what the listener reports
  // and not the configured number.
  const std::string name = "127.0.0.1:" + std::to_string(search_.port());
  admin_ = std::make_unique<AdminCommands>(config_, state_, docs_, mappings_, name);
  // serveSearch() dereferences router_, so the router, and the admin object that it refers to,
  // must exist before search_.start().
  router_ = std::make_unique<CommandRouter>(docs_, mappings_, state_, *admin_, name);
  exchange_.start();
  search_.start();
}

void NodeServer::stop() {
  search_.stop();
  exchange_.stop();
}

void NodeServer::serveSearch(Connection& connection) {
  // The destructor lowers the count on every way out of this function, early returns and
  // exceptions included.
  struct Counted {
    NodeState& state;
    explicit Counted(NodeState& s) : state(s) { ++state.connections; }
    ~Counted() { --state.connections; }
  } counted(state_);
  switch (handshake_.run(connection)) {
    case Handshake::Result::ACCEPTED:
      break;
    case Handshake::Result::WRONG_KEY:
      connection.writeAll(ReplyWriter::error("Invalid request key"));
      return;
    case Handshake::Result::TIMED_OUT:
      connection.writeAll(ReplyWriter::error("Request timed out before the request key came"));
      return;
    case Handshake::Result::GONE:
      return;
  }
  Command command;
  // The router sees a command only after it was read whole; the other results return first, which
  // is why their replies can say that nothing was changed.
  switch (CommandReader::read(connection, command)) {
    case CommandReader::Result::OK:
      break;
    case CommandReader::Result::TIMED_OUT:
      connection.writeAll(
          ReplyWriter::error("Request timed out before its end; nothing was changed"));
      return;
    case CommandReader::Result::CUT_OFF:
      connection.writeAll(
          ReplyWriter::error("Request was cut off before its end; nothing was changed"));
      return;
    case CommandReader::Result::TOO_LONG:
      connection.writeAll(ReplyWriter::error("Request is too long"));
      return;
  }
  connection.writeAll(router_->answer(command));
}

}  // namespace node

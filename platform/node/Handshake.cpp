/*
 * Greets the client and compares its fixed-length reply with the expected key.
 */
#include "platform/node/Handshake.h"

namespace node {

Handshake::Result Handshake::run(Connection& connection) const {
  if (!connection.writeAll(ackWord_ + " search-node ready\n")) return Result::GONE;
  std::string greeting;
  // An eight-character key makes this 4 + 8 + 1 = 13 bytes; a shorter reply never reaches the
  // comparison.
  switch (connection.readExactly(4 + requestKey_.size() + 1, greeting)) {
    case Connection::Status::OK:
      break;
    case Connection::Status::TIMED_OUT:
      return Result::TIMED_OUT;
    default:
      return Result::GONE;
  }
  if (greeting != "KEY " + requestKey_ + " ") return Result::WRONG_KEY;
  return Result::ACCEPTED;
}

}  // namespace node

#pragma once

#include <string>

#include "platform/node/Socket.h"

namespace node {

// The start of every search connection: the node greets with a line that
// begins with the acknowledgement word, and the client answers "KEY ", the
// eight-character request key and one blank.
class Handshake {
 public:
  Handshake(std::string ackWord, std::string requestKey)
      : ackWord_(std::move(ackWord)), requestKey_(std::move(requestKey)) {}

  enum class Result { ACCEPTED, WRONG_KEY, TIMED_OUT, GONE };

  Result run(Connection& connection) const;
  const std::string& ackWord() const { return ackWord_; }

  static constexpr const char* BACKLOG_LINE =
      "Handshake connection queue backlog exceeds maximum\n";

 private:
  std::string ackWord_;
  std::string requestKey_;
};

}  // namespace node

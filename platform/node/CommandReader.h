#pragma once

#include <string>

#include "platform/node/Socket.h"

namespace node {

// One command as the client sent it after the request key: its first line
// and, for the commands that carry a doc set, the doc-set XML.
struct Command {
  std::string line;
  std::string docSet;
  // The first word of the line.
  std::string word() const;
  // The line after the first word and its blank.
  std::string rest() const;
};

// Reads one command. A command whose first line is a doc-set command word is
// read up to the end of its doc set. Every read is bounded in time and size.
class CommandReader {
 public:
  enum class Result { OK, TIMED_OUT, CUT_OFF, TOO_LONG };

  static Result read(Connection& connection, Command& command);
  static bool carriesDocSet(const std::string& word);

  static constexpr std::size_t MAX_LINE_BYTES = 4u << 20;
  static constexpr std::size_t MAX_DOCSET_BYTES = 64u << 20;
};

}  // namespace node

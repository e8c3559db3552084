/*
 * Splits a client's input into commands: a line first and then, if that line calls for it, the XML
 * behind it.
 */
#include "platform/node/CommandReader.h"

namespace node {
namespace {

constexpr const char* DOCSET_WORDS[] = {"ADD",          "UPDATE", "UPDATEADDALL", "UPDATEEXISTING",
                                        "DELETEDOCSET", "DEFINE"};

// Any status without a case of its own is treated as a connection cut off.
CommandReader::Result outcome(Connection::Status status) {
  switch (status) {
    case Connection::Status::OK:
      return CommandReader::Result::OK;
    case Connection::Status::TIMED_OUT:
      return CommandReader::Result::TIMED_OUT;
    case Connection::Status::TOO_LONG:
      return CommandReader::Result::TOO_LONG;
    default:
      return CommandReader::Result::CUT_OFF;
  }
}

}  // namespace

std::string Command::word() const {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return line.substr(start, line.find(' ', start) - start);
}

// Leading blanks are skipped and only one blank after the word is removed, so " ADD  x" gives "
// x".
std::string Command::rest() const {
  std::size_t start = line.find_first_not_of(' ');
  std::size_t blank = start == std::string::npos ? std::string::npos : line.find(' ', start);
  return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// The match is exact and depends on case.
bool CommandReader::carriesDocSet(const std::string& word) {
  for (const char* candidate : DOCSET_WORDS)
    if (word == candidate) return true;
  return false;
}

CommandReader::Result CommandReader::read(Connection& connection, Command& command) {
  Result result = outcome(connection.readLine(command.line, MAX_LINE_BYTES));
  // A blank anywhere in the line means that no doc set is read: "ADD" alone reads on to the
  // closing tag, while "ADD x" returns at once and leaves docSet as it was.
  if (result != Result::OK || !carriesDocSet(command.word()) ||
      command.line.find(' ') != std::string::npos)
    return result;
  return outcome(connection.readUntil("</docset>", command.docSet, MAX_DOCSET_BYTES));
}

}  // namespace node

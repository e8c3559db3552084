#pragma once

#include <string>

#include "platform/node/Socket.h"

namespace node {

// The file-exchange service beside the node. It greets with "qxxd ok", takes
// one request line and answers with a status line, a payload-size line and
// the payload:
//   PUT "path" SIZE   stores the SIZE bytes that follow under the folder
//   GET "path"        sends the file back
//   PNG PID           status 0 once the process has ended, 1 while it runs
// Paths are relative to the folder and may not leave it. Status 0 is
// success; the others carry a message as payload: 1 process still running,
// 2 path refused or file unreadable or unwritable, 3 malformed request,
// 4 a command, which this service never runs. One request per connection;
// serve() may run on many threads at once.
class FileExchange {
 public:
  explicit FileExchange(std::string folder) : folder_(std::move(folder)) {}

  void serve(Connection& connection) const;

  static constexpr std::size_t MAX_FILE_BYTES = 256u << 20;

 private:
  void put(Connection& connection, const std::string& arguments) const;
  void get(Connection& connection, const std::string& arguments) const;
  void ping(Connection& connection, const std::string& arguments) const;
  // The file that a remote path names, or empty when the path is refused.
  std::string localPath(const std::string& remotePath) const;

  std::string folder_;
};

}  // namespace node

#pragma once

#include <string>
#include <vector>

namespace examples {

// The command line of search-folder:
//   search-folder [--node HOST:PORT]... [--lang CODE] FOLDER QUERY
// parse() throws std::invalid_argument with a one-line reason for anything
// else: an unknown option, a missing value, a node without a valid port, or
// not exactly two operands.
struct FolderOptions {
  struct Node {
    std::string host;
    int port = 0;
  };

  std::vector<Node> nodes;  // empty: start a node of our own
  std::string language;     // empty: detect each file's language
  std::string folder;
  std::string query;

  static FolderOptions parse(int argc, const char* const* argv);
  static const char* usage();
};

}  // namespace examples

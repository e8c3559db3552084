/*
 * Turns the command line into options in one pass, throwing at the first argument that does not
 * fit. Operands are gathered separately and counted last, so options may stand before, between or
 * after them.
 */
#include "examples/FolderOptions.h"

#include <stdexcept>

namespace examples {

namespace {

FolderOptions::Node parseNode(const std::string& text) {
  // The last colon splits, so a host may hold colons itself: "::1:9200" gives host "::1" and port
  // 9200.
  const auto colon = text.rfind(':');
  // The size difference counts the colon, so 6 allows five port digits; the sum below then stays
  // within 99999 and cannot overflow.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
      text.size() - colon > 6) {
    throw std::invalid_argument("a node is HOST:PORT, not \"" + text + "\"");
  }
  int port = 0;
  for (char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') throw std::invalid_argument("a node's port is a number: " + text);
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) throw std::invalid_argument("no such port: " + text);
  return {text.substr(0, colon), port};
}

}  // namespace

const char* FolderOptions::usage() {
  return "usage: search-folder [--node HOST:PORT]... [--lang CODE] FOLDER QUERY";
}

FolderOptions FolderOptions::parse(int argc, const char* const* argv) {
  FolderOptions options;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool takesValue = argument == "--node" || argument == "--lang";
    // Tested before ++i below, which would otherwise step onto argv's closing null.
    if (takesValue && i + 1 == argc) throw std::invalid_argument(argument + " needs a value");
    if (argument == "--node") {
      options.nodes.push_back(parseNode(argv[++i]));
    } else if (argument == "--lang") {
      options.language = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw std::invalid_argument("unknown option " + argument);
    } else {
      operands.push_back(argument);
    }
  }
  if (operands.size() != 2) throw std::invalid_argument("give one FOLDER and one QUERY");
  options.folder = operands[0];
  options.query = operands[1];
  return options;
}

}  // namespace examples

/*
 * Builds the node's settings from option pairs and two environment variables, and reports bad
 * input as std::invalid_argument. The options are read first, so a mistake there is reported
 * before a missing variable.
 */
#include "platform/node/NodeConfig.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/node/NumberText.h"

namespace node {
namespace {

int portNumber(const std::string& text) {
  long port = 0;
  // Port 0 passes, the same value that a port has when its option is absent.
  if (!parseInteger(text, port) || port < 0 || port > 65535)
    throw std::invalid_argument("not a port: " + text);
  return static_cast<int>(port);
}

// An unset variable and one of the wrong length give the same message, which names the variable
// but does not show its value.
std::string variable(const char* name, std::size_t length) {
  const char* value = std::getenv(name);
  if (value == nullptr || std::string(value).size() != length)
    throw std::invalid_argument(std::string(name) + " must hold " + std::to_string(length) +
                                " characters");
  return value;
}

}  // namespace

NodeConfig NodeConfig::fromCommandLine(int argc, const char* const* argv) {
  NodeConfig config;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // Every option takes a value, so the loop consumes two arguments per round.
    if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value\n" + USAGE);
    std::string value = argv[++i];
    if (option == "--data") {
      config.dataDir = value;
    } else if (option == "--port") {
      config.port = portNumber(value);
    } else if (option == "--exchange-port") {
      config.exchangePort = portNumber(value);
    } else if (option == "--peer") {
      // Splitting at the last colon lets the host contain colons: "::1:7000" gives host "::1" and
      // port 7000.
      std::size_t colon = value.rfind(':');
      if (colon == std::string::npos || colon == 0)
        throw std::invalid_argument("not HOST:PORT: " + value);
      config.peers.push_back(Peer{value.substr(0, colon), portNumber(value.substr(colon + 1))});
    } else {
      throw std::invalid_argument("unknown option " + option + "\n" + USAGE);
    }
  }
  if (config.dataDir.empty()) throw std::invalid_argument(USAGE);
  config.ackWord = variable("BRSEARCH_ACK_WORD", 6);
  config.requestKey = variable("BRSEARCH_REQUEST_KEY", 8);
  return config;
}

}  // namespace node

#pragma once

#include <stdexcept>
#include <string>

namespace node {

// A request that the node refuses; its text goes to the client in an
// `error` element, and the node goes on.
class NodeError : public std::runtime_error {
 public:
  explicit NodeError(const std::string& message) : std::runtime_error(message) {}
};

// A feature that this node does not have, answered with an error that names it.
inline NodeError unsupported(const std::string& name) {
  return NodeError(name + " is not supported by this node");
}

}  // namespace node

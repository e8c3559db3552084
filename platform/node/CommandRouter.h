#pragma once

#include <string>

#include "platform/node/AdminCommands.h"
#include "platform/node/CommandReader.h"
#include "platform/node/Index.h"
#include "platform/node/MappingStore.h"
#include "platform/node/NodeState.h"

namespace node {

// Answers one command with its reply XML: the doc-set commands and DELETE
// change the documents (DEFINE the mappings), the administration words go
// to AdminCommands, the words of features that this node lacks get an error
// that names them, and any other text is a query. Refusals and failures are
// replies too; nothing is thrown. Called from any connection thread.
class CommandRouter {
 public:
  CommandRouter(Index& docs, MappingStore& mappings, NodeState& state, AdminCommands& admin,
                std::string nodeName)
      : docs_(docs),
        mappings_(mappings),
        state_(state),
        admin_(admin),
        nodeName_(std::move(nodeName)) {}

  std::string answer(const Command& command);

 private:
  std::string dispatch(const Command& command);
  std::string change(const Command& command);
  std::string query(const std::string& text);

  Index& docs_;
  MappingStore& mappings_;
  NodeState& state_;
  AdminCommands& admin_;
  std::string nodeName_;
};

}  // namespace node

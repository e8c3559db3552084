/*
 * Converts between state numbers and their names, both ways, through one table.
 */
#include "platform/node/NodeState.h"

namespace node {
namespace {

// Must keep the order of NodeState::State, since the index is the state: "readonly" at 3 is
// READONLY.
constexpr const char* STATE_NAMES[] = {"offline", "standby", "recover", "readonly", "stall", "run"};

}  // namespace

int NodeState::fromName(const std::string& name) {
  for (int state = 0; state < static_cast<int>(std::size(STATE_NAMES)); ++state)
    if (name == STATE_NAMES[state]) return state;
  return -1;
}

const char* NodeState::name(int state) {
  return state >= 0 && state < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[state]
                                                                        : "bogus";
}

}  // namespace node

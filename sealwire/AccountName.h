#pragma once

#include <string>

namespace sealwire {

// The user name of the process's effective user; empty when it has none.
std::string processAccountName();

}  // namespace sealwire

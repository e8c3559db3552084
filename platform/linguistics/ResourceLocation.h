#pragma once

#include <string>

namespace lingkit {

// The resource directory that this build ships (the language table), for
// callers that have no directory of their own to name.
std::string bundledResourceDirectory();

}  // namespace lingkit

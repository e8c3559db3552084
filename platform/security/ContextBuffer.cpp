#include "platform/security/ContextBuffer.h"

#include <cstdlib>

namespace platform::security {

void* allocateContextBuffer(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void releaseContextBuffer(void* buffer) { std::free(buffer); }

}  // namespace platform::security

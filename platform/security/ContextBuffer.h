#pragma once

#include <cstddef>

// Blocks that the provider hands to its callers (output tokens, package
// descriptions). The caller releases each with the table's FreeContextBuffer;
// the blocks cross a C-style interface, so they are plain heap blocks.
namespace platform::security {

void* allocateContextBuffer(std::size_t size);  // null when out of memory
void releaseContextBuffer(void* buffer);        // accepts null

}  // namespace platform::security

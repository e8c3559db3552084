#pragma once

#include <cstddef>

namespace BRSearchUtil {

// Whole transfers over a file descriptor. Interrupted and partial calls go
// on until every byte is through; nothing throws and errno tells a failure.

// False when a write fails or writes nothing.
bool writeAll(int fd, const void* data, std::size_t length) noexcept;
// Exactly `length` bytes; false at a failure or an end before them.
bool readAll(int fd, void* data, std::size_t length) noexcept;

}  // namespace BRSearchUtil

#include "searchutil/base/Descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace BRSearchUtil {

bool writeAll(int fd, const void* data, std::size_t length) noexcept {
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t length) noexcept {
  auto* bytes = static_cast<char*>(data);
  while (length > 0) {
    const ssize_t got = ::read(fd, bytes, length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace BRSearchUtil

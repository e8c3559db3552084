/*
 * Wraps one file descriptor with sequential and positioned reads. The constructor accepts only a
 * regular file, and the read methods retry when a signal interrupts them, so callers see either
 * bytes or a Failure. read and readFully share the descriptor's position, while readAt leaves it
 * alone.
 */
#include "platform/doc2text/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

[[noreturn]] void unreadable(const std::string& path, int error) {
  throw Failure(ExitCode::kUnreadable, path + ": " + std::strerror(error));
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
  do {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the type check
    // below could refuse it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) unreadable(path, errno);
  struct stat status{};
  if (::fstat(fd_, &status) != 0) unreadable(path, errno);
  // Devices and pipes could block or never end.
  if (!S_ISREG(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    unreadable(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  // Taken once at opening; it does not follow a file that grows later.
  size_ = status.st_size;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t InputFile::read(char* buffer, size_t size) {
  for (;;) {
    ssize_t count = ::read(fd_, buffer, size);
    if (count >= 0) return static_cast<size_t>(count);
    if (errno != EINTR) unreadable(path_, errno);
  }
}

size_t InputFile::readFully(char* buffer, size_t size) {
  size_t total = 0;
  // A single read may bring fewer bytes than asked, so only a count of 0 ends the loop early.
  while (total < size) {
    size_t count = read(buffer + total, size - total);
    if (count == 0) break;
    total += count;
  }
  return total;
}

std::string InputFile::readAt(long long offset, size_t size) {
  std::string bytes(size, '\0');
  size_t total = 0;
  while (total < size) {
    ssize_t count = ::pread(fd_, bytes.data() + total, size - total, offset + total);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) unreadable(path_, errno);
    if (count == 0) break;
    total += static_cast<size_t>(count);
  }
  // Near the end of the file the result is shorter: 4 bytes asked at offset 100 of a 102-byte file
  // give 2.
  bytes.resize(total);
  return bytes;
}

}  // namespace doc2text

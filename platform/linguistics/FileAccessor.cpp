/*
 * Loads whole resource files from one directory and turns system failures into KitError with the
 * path and errno text. The constructor checks the directory once; read() opens, drains and closes
 * a file on its own, so calls share nothing but the constant path.
 */
#include "platform/linguistics/FileAccessor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linguistics/KitError.h"

namespace lingkit {
namespace {

std::string systemText(int error) {
  return std::string(strerror(error)) + " (errno " + std::to_string(error) + ")";
}

// Closes the file on every way out of read(), including the throws; copying is deleted because two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const noexcept { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileAccessor::FileAccessor(std::string directory) : directory_(std::move(directory)) {
  struct stat info{};
  if (::stat(directory_.c_str(), &info) != 0)
    throw KitError(KitErrorCode::fileNotFound, "linguistic resource directory not found: " +
                                                   directory_ + ": " + systemText(errno));
  if (!S_ISDIR(info.st_mode))
    throw KitError(KitErrorCode::fileNotFound,
                   "linguistic resource path is not a directory: " + directory_);
}

std::string FileAccessor::read(std::string_view name) const {
  std::string path = directory_ + "/" + std::string(name);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    // Saved at once, because building the message below may itself change errno.
    int error = errno;
    throw KitError(
        error == ENOENT ? KitErrorCode::resourceAbsent : KitErrorCode::resourceLoadFailure,
        "cannot open linguistic resource " + path + ": " + systemText(error));
  }
  std::string contents;
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    // A signal interrupted the call before any data arrived, so the read is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      throw KitError(KitErrorCode::resourceLoadFailure,
                     "cannot read linguistic resource " + path + ": " + systemText(errno));
    // Zero means end of file; an empty file gives an empty string.
    if (got == 0) return contents;
    contents.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace lingkit

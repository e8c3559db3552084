#pragma once

#include <cstddef>
#include <string>

namespace doc2text {

// A regular file opened for reading (close-on-exec), closed by the
// destructor. Throws Failure(kUnreadable) when the path cannot be opened, is
// not a regular file, or a read fails.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes; 0 at the end of the file.
  size_t read(char* buffer, size_t size);
  // Reads until size bytes have come or the file ends; answers the count.
  size_t readFully(char* buffer, size_t size);
  // Up to size bytes from the given offset, without moving the read position.
  std::string readAt(long long offset, size_t size);
  long long size() const { return size_; }

 private:
  int fd_ = -1;
  long long size_ = 0;
  std::string path_;
};

}  // namespace doc2text

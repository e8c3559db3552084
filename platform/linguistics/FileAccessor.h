#pragma once

#include <string>
#include <string_view>

namespace lingkit {

// Read-only access to the kit's resource directory. The directory must exist
// when the accessor is made (KitError fileNotFound otherwise); each resource is
// a file in it, read whole. Safe to use from any number of threads.
class FileAccessor {
 public:
  explicit FileAccessor(std::string directory);

  const std::string& directory() const noexcept { return directory_; }

  // The contents of the named resource; KitError resourceAbsent when the file
  // is missing and resourceLoadFailure when it cannot be read.
  std::string read(std::string_view name) const;

 private:
  std::string directory_;
};

}  // namespace lingkit

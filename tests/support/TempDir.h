#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temporary directory, removed with all
// that it holds when the object goes. Each test gets its own, so tests can run
// in parallel.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of a name inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to a file inside the folder and answers its path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

// The number of descriptors this process has open.
int openDescriptorCount();

}  // namespace testsupport

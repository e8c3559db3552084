#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct archive;

namespace doc2text {

// One member of a zip file, read as a stream. Owns its archive handle.
class ZipMember {
 public:
  explicit ZipMember(archive* handle);
  ~ZipMember();
  ZipMember(const ZipMember&) = delete;
  ZipMember& operator=(const ZipMember&) = delete;

  // Up to size bytes of the member; 0 at its end. Throws Failure(kDamaged).
  size_t read(char* buffer, size_t size);

 private:
  archive* handle_;
};

// A zip file on disk (the container of Office Open XML and OpenDocument
// files): the names of its members, and each member as a stream. Every open
// reads the file anew, so members can be read in any order and more than
// once. Throws Failure: kDamaged when the central directory or a member
// cannot be read, kEncrypted for an encrypted member.
class ZipPackage {
 public:
  explicit ZipPackage(std::string path);

  const std::vector<std::string>& members() const { return members_; }
  bool has(const std::string& name) const;
  // The member, which must exist.
  std::unique_ptr<ZipMember> open(const std::string& name) const;
  // The whole member, or empty when it is absent; at most limit bytes.
  std::string readAll(const std::string& name, size_t limit) const;

 private:
  std::string path_;
  std::vector<std::string> members_;
};

}  // namespace doc2text

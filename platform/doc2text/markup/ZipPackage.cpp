#include "platform/doc2text/markup/ZipPackage.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

constexpr size_t kBlockSize = 65536;

[[noreturn]] void damaged(archive* handle) {
  std::string message = "damaged zip file";
  if (handle != nullptr && archive_error_string(handle) != nullptr)
    message += std::string(": ") + archive_error_string(handle);
  throw Failure(ExitCode::kDamaged, message);
}

struct ArchiveCloser {
  void operator()(archive* handle) const { archive_read_free(handle); }
};
using ArchiveHandle = std::unique_ptr<archive, ArchiveCloser>;

ArchiveHandle openArchive(const std::string& path) {
  ArchiveHandle handle(archive_read_new());
  if (!handle) throw std::bad_alloc();
  archive_read_support_format_zip_seekable(handle.get());
  if (archive_read_open_filename(handle.get(), path.c_str(), kBlockSize) != ARCHIVE_OK)
    damaged(handle.get());
  return handle;
}

// Moves to the next member; false at the end.
bool nextEntry(archive* handle, archive_entry*& entry) {
  int result = archive_read_next_header(handle, &entry);
  if (result == ARCHIVE_EOF) return false;
  if (result < ARCHIVE_WARN) damaged(handle);
  return true;
}

}  // namespace

ZipMember::ZipMember(archive* handle) : handle_(handle) {}

ZipMember::~ZipMember() { archive_read_free(handle_); }

size_t ZipMember::read(char* buffer, size_t size) {
  la_ssize_t count = archive_read_data(handle_, buffer, size);
  if (count < 0) damaged(handle_);
  return static_cast<size_t>(count);
}

ZipPackage::ZipPackage(std::string path) : path_(std::move(path)) {
  ArchiveHandle handle = openArchive(path_);
  archive_entry* entry = nullptr;
  while (nextEntry(handle.get(), entry)) {
    if (const char* name = archive_entry_pathname(entry)) members_.emplace_back(name);
  }
}

bool ZipPackage::has(const std::string& name) const {
  return std::find(members_.begin(), members_.end(), name) != members_.end();
}

std::unique_ptr<ZipMember> ZipPackage::open(const std::string& name) const {
  ArchiveHandle handle = openArchive(path_);
  archive_entry* entry = nullptr;
  while (nextEntry(handle.get(), entry)) {
    const char* entryName = archive_entry_pathname(entry);
    if (entryName == nullptr || name != entryName) continue;
    if (archive_entry_is_encrypted(entry))
      throw Failure(ExitCode::kEncrypted, "encrypted zip member " + name);
    return std::make_unique<ZipMember>(handle.release());
  }
  throw Failure(ExitCode::kDamaged, "missing zip member " + name);
}

std::string ZipPackage::readAll(const std::string& name, size_t limit) const {
  std::string bytes;
  if (!has(name)) return bytes;
  std::unique_ptr<ZipMember> member = open(name);
  char buffer[8192];
  while (bytes.size() < limit) {
    size_t count = member->read(buffer, std::min(sizeof(buffer), limit - bytes.size()));
    if (count == 0) break;
    bytes.append(buffer, count);
  }
  return bytes;
}

}  // namespace doc2text

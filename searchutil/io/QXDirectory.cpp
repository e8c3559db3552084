/*
 * Lists, creates, copies, measures and removes directories, and splits paths. open and nextEntry
 * walk one directory, with the state kept in Listing; copyDirectory and removeListedFile are built
 * on that walk. Removal works on descriptors instead: removeTreeAt and removeEntries call each
 * other, opening each level relative to its parent without following a link at its name.
 */
#include "searchutil/io/QXDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "searchutil/io/FileUtil.h"

namespace BRSearchUtil {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool isDots(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// openDirectoryAt relies on this: a slash after a link's name makes the system follow the link in
// spite of O_NOFOLLOW. The root path keeps its slash.
String withoutTrailingSlash(const String& path) {
  String trimmed(path);
  if (trimmed.getLength() > 1 && trimmed.lastChar() == '/') trimmed.popLastChar();
  return trimmed;
}

String joined(const String& directory, const char* name) {
  String path(directory);
  QXDirectory::ensureTrailingSeparator(path);
  path += name;
  return path;
}

// Opens a directory below parent without following a link at its name.
DirHandle openDirectoryAt(int parent, const char* name) {
  int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  // After a success the stream owns fd and closedir closes it; only a failure leaves it to be
  // closed here.
  if (dir == nullptr) ::close(fd);
  return DirHandle(dir);
}

bool removeTreeAt(int parent, const char* name);

// Removes every entry of an open directory; links are unlinked, never
// entered.
bool removeEntries(DIR* dir) {
  int fd = ::dirfd(dir);
  // Entries can only be removed from a writable directory.
  struct stat status{};
  if (::fstat(fd, &status) == 0 && (status.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmod(fd, status.st_mode | S_IRWXU);
  }
  while (dirent* entry = ::readdir(dir)) {
    if (isDots(entry->d_name)) continue;
    struct stat child{};
    if (::fstatat(fd, entry->d_name, &child, AT_SYMLINK_NOFOLLOW) != 0) return false;
    bool removed = S_ISDIR(child.st_mode) ? removeTreeAt(fd, entry->d_name)
                                          : ::unlinkat(fd, entry->d_name, 0) == 0;
    if (!removed) return false;
  }
  return true;
}

bool removeTreeAt(int parent, const char* name) {
  DirHandle dir = openDirectoryAt(parent, name);
  // The entries go first because AT_REMOVEDIR works only on an empty directory. A failure part way
  // leaves the remaining entries in place.
  if (!dir || !removeEntries(dir.get())) return false;
  dir.reset();
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// The link's text is copied unchanged, so a relative target resolves from the new place. readlink
// adds no terminator, hence the byte held back for it.
bool copyLink(const String& from, const String& to) {
  char target[4096];
  ssize_t length = ::readlink(from, target, sizeof(target) - 1);
  if (length < 0) return false;
  target[length] = 0;
  return ::symlink(target, to) == 0;
}

}  // namespace

struct QXDirectory::Listing {
  DirHandle handle;  // null for an empty listing
  unsigned namesRead = 0;
  bool atEnd = false;
  String path;
  String current;
};

QXDirectory::QXDirectory() = default;
QXDirectory::~QXDirectory() = default;

// Returns true on failure, the reverse of the bool methods below. A path that does not exist
// succeeds as an empty listing.
bool QXDirectory::open(const String& path) {
  close();
  auto listing = std::make_unique<Listing>();
  listing->path = withoutTrailingSlash(path);
  DIR* dir = ::opendir(listing->path);
  if (dir == nullptr) {
    if (errno != ENOENT) return true;
    listing->atEnd = true;
  }
  listing->handle.reset(dir);
  listing_ = std::move(listing);
  return false;
}

// An empty string marks the end and is also the answer when nothing is open. For a missing
// directory the handle is null, and atEnd keeps it from being read.
String QXDirectory::nextEntry(String& out, bool includeDots) {
  out = "";
  if (!listing_ || listing_->atEnd) return out;
  while (dirent* entry = ::readdir(listing_->handle.get())) {
    if (!includeDots && isDots(entry->d_name)) continue;
    ++listing_->namesRead;
    listing_->current = entry->d_name;
    out = listing_->current;
    return out;
  }
  listing_->atEnd = true;
  return out;
}

void QXDirectory::close() { listing_.reset(); }

bool QXDirectory::isDirectory(const String& path) {
  struct stat status{};
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Fails when anything exists at the path, even a directory. For a/b/c with nothing there, the
// recursion goes down to a, whose parent is blank, and then creates a, a/b and a/b/c in turn.
bool QXDirectory::createDirectory(const String& path, bool recursive) {
  String target = withoutTrailingSlash(path);
  if (fileExists(target)) return false;
  if (recursive) {
    String parent = dirName(target);
    if (!parent.blank() && !isDirectory(parent) && !createDirectory(parent, true)) return false;
  }
  return ::mkdir(target, 0777) == 0;
}

// Fails when the path itself is a link, since the tree is opened without following it.
bool QXDirectory::removeDirectory(const String& path) {
  return removeTreeAt(AT_FDCWD, withoutTrailingSlash(path));
}

bool QXDirectory::removeContents(const String& path) {
  DirHandle dir = openDirectoryAt(AT_FDCWD, withoutTrailingSlash(path));
  return dir && removeEntries(dir.get());
}

// Unlinks the path only after meeting its name among the directory's entries; a missing directory
// lists as empty and gives false.
bool QXDirectory::removeListedFile(const String& path) {
  String name = baseName(path);
  String directory = dirName(path);
  QXDirectory listing;
  if (listing.open(directory.blank() ? String(".") : directory)) return false;
  String entry;
  while (listing.nextEntry(entry, false).getLength() > 0) {
    if (entry.getLength() == name.getLength() && entry == name) return ::unlink(path) == 0;
  }
  return false;
}

// Merges into a target that is already a directory. The first failure ends the copy and leaves
// what was copied so far.
bool QXDirectory::copyDirectory(const String& from, const String& to) {
  if (!isDirectory(to) && !createDirectory(to, false)) return false;
  QXDirectory listing;
  if (listing.open(from)) return false;
  String name;
  while (listing.nextEntry(name, false).getLength() > 0) {
    String source = joined(from, name);
    String target = joined(to, name);
    struct stat status{};
    // lstat describes the entry itself, so a link is recreated as a link and not descended into.
    if (::lstat(source, &status) != 0) return false;
    bool copied = S_ISLNK(status.st_mode)   ? copyLink(source, target)
                  : S_ISDIR(status.st_mode) ? copyDirectory(source, target)
                                            : copyFile(source, target) == 0;
    if (!copied) return false;
  }
  return true;
}

// Adds up regular files directly in the directory; subdirectories and links count nothing, and a
// directory that cannot be opened gives 0.
std::uint64_t QXDirectory::directorySize(const String& path) {
  DirHandle dir = openDirectoryAt(AT_FDCWD, withoutTrailingSlash(path));
  if (!dir) return 0;
  std::uint64_t total = 0;
  while (dirent* entry = ::readdir(dir.get())) {
    struct stat status{};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_size > 0) {
      total += static_cast<std::uint64_t>(status.st_size);
    }
  }
  return total;
}

// Cuts the last component off path and returns it: /a/b/ gives b and leaves /a. An unquoted name
// without a slash is returned whole and path becomes empty. The closing quote of a quoted path is
// cut off with the component, so it is added to the rest again.
String QXDirectory::splitLastComponent(String& path) {
  while (path.getLength() > 0 && path.lastChar() == '/') path.popLastChar();
  bool quoted = path.lastChar() == '"';
  int cut = path.findLast('/', 0);
  String component = path.substring(static_cast<unsigned>(cut + 1));
  path = path.substring(0, static_cast<unsigned>(cut < 0 ? 0 : cut));
  while (path.getLength() > 0 && path.lastChar() == '/') path.popLastChar();
  if (quoted) path += '"';
  return component;
}

String QXDirectory::baseName(const String& path) {
  // splitLastComponent shortens its argument, so it gets a copy.
  String rest(path);
  return splitLastComponent(rest);
}

String QXDirectory::dirName(const String& path) {
  String rest(path);
  splitLastComponent(rest);
  return rest;
}

bool QXDirectory::isRelativePath(const String& path) {
  return path.getLength() == 0 || path[0] != '/';
}

void QXDirectory::ensureTrailingSeparator(String& path) {
  // A blank path stays blank: a slash would turn it into the root, and joined would then name
  // entries there.
  if (!path.blank() && path.lastChar() != '/') path += '/';
}

}  // namespace BRSearchUtil

#pragma once

#include <cstdint>
#include <memory>

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// A listing of one directory, and the directory helpers. Paths use "/".
//
// A listing belongs to one thread at a time; the static helpers keep no
// state. Removal works on descriptors of the directories it opened and never
// follows a symbolic link: a link inside a directory is removed as a link,
// and what it points to is left alone.
class QXDirectory {
 public:
  QXDirectory();
  virtual ~QXDirectory();
  QXDirectory(const QXDirectory&) = delete;
  QXDirectory& operator=(const QXDirectory&) = delete;

  // Closes any open listing and opens one of the path (a trailing "/" is
  // ignored). A path that does not exist opens as an empty listing; any
  // other failure answers true (failed).
  bool open(const String& path);
  // The next name in the system's order ("." and ".." only with
  // includeDots), also stored in out; empty at the end.
  String nextEntry(String& out, bool includeDots);
  void close();

  // The path is an existing directory.
  static bool isDirectory(const String& path);
  // False when the path exists already; with recursive the missing parents
  // are created first.
  static bool createDirectory(const String& path, bool recursive);
  // Removes the contents and then the directory itself. A symbolic link
  // given as the path is not a directory: false, nothing removed.
  static bool removeDirectory(const String& path);
  // Removes every entry; the first failure answers false.
  static bool removeContents(const String& path);
  // Removes the file only when its directory lists exactly its name.
  static bool removeListedFile(const String& path);
  // Creates the target when needed and copies every entry into it, files
  // with copyFile and directories recursively; a symbolic link is copied as
  // a link.
  static bool copyDirectory(const String& from, const String& to);
  // The sum of the sizes of the regular files directly in the directory.
  static std::uint64_t directorySize(const String& path);

  // Takes the last component off the path and answers it; separators left
  // at the end of the rest are removed. A path that ended in a double quote
  // keeps its quoting balanced: the rest gets a closing quote.
  static String splitLastComponent(String& path);
  static String baseName(const String& path);
  static String dirName(const String& path);
  // The path does not start at the root.
  static bool isRelativePath(const String& path);
  // Appends "/" unless the path is blank or ends with one.
  static void ensureTrailingSeparator(String& path);

 private:
  struct Listing;
  std::unique_ptr<Listing> listing_;
};

}  // namespace BRSearchUtil

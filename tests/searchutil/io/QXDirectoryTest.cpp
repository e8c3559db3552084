/*
 * Exercises QXDirectory on small trees built in a temporary directory: listing, creating, copying
 * and removing them, and splitting path strings. The listing helper gathers the entries of a
 * directory into a set, which the other tests also use to confirm that a directory is empty. The
 * removal tests put symbolic links in and beside the tree, since following one would delete files
 * elsewhere.
 */
#include "searchutil/io/QXDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/support/TempDir.h"

using namespace BRSearchUtil;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// A name of length zero ends the listing. The set makes the comparison independent of the order in
// which the file system returns entries. A missing directory passes the open check too and gives
// an empty set, so an empty result does not prove that the directory exists.
std::set<std::string> listing(const std::string& path, bool includeDots) {
  QXDirectory dir;
  EXPECT_FALSE(dir.open(path.c_str()));
  std::set<std::string> names;
  String name;
  while (dir.nextEntry(name, includeDots).getLength() > 0) names.insert(std::string(name));
  return names;
}

TEST(QXDirectoryTest, ListsEntries) {
  TempDir dir;
  dir.write("a", "1");
  dir.write("b", "22");
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
  EXPECT_EQ(listing(dir.path(), false), (std::set<std::string>{"a", "b", "sub"}));
  EXPECT_EQ(listing(dir.path() + "/", true), (std::set<std::string>{".", "..", "a", "b", "sub"}));
  EXPECT_TRUE(listing(dir.file("missing"), false).empty());
  QXDirectory file;
  // The return value is true for a plain file, but false for a directory and for a missing path.
  EXPECT_TRUE(file.open(dir.file("a").c_str()));
  // One byte in a and two in b; the empty subdirectory adds nothing.
  EXPECT_EQ(QXDirectory::directorySize(dir.path().c_str()), 3u);
  EXPECT_TRUE(QXDirectory::isDirectory(dir.path().c_str()));
  EXPECT_FALSE(QXDirectory::isDirectory(dir.file("a").c_str()));
}

TEST(QXDirectoryTest, CreatesCopiesAndRemovesTrees) {
  TempDir dir;
  EXPECT_FALSE(QXDirectory::createDirectory(dir.path().c_str(), false));
  // Without the last argument a missing parent is a failure; with it, the parents are created as
  // well.
  EXPECT_FALSE(QXDirectory::createDirectory(dir.file("x/y").c_str(), false));
  ASSERT_TRUE(QXDirectory::createDirectory(dir.file("a/b/c").c_str(), true));
  EXPECT_TRUE(QXDirectory::isDirectory(dir.file("a/b/c").c_str()));
  dir.write("a/top", "t");
  dir.write("a/b/c/deep", "d");
  // The target is relative to a/b, where no file named top exists, so copying must handle a
  // dangling link.
  ASSERT_EQ(symlink("top", dir.file("a/b/link").c_str()), 0);

  ASSERT_TRUE(QXDirectory::copyDirectory(dir.file("a").c_str(), dir.file("copy").c_str()));
  EXPECT_EQ(readFile(dir.file("copy/top")), "t");
  EXPECT_EQ(readFile(dir.file("copy/b/c/deep")), "d");
  char target[16] = {};
  // The result is the length of the link text "top": the link was copied as a link, with its text
  // unchanged.
  EXPECT_EQ(readlink(dir.file("copy/b/link").c_str(), target, sizeof(target) - 1), 3);

  chmod(dir.file("a/b/c").c_str(), 0500);  // a read-only directory goes too
  EXPECT_TRUE(QXDirectory::removeContents(dir.file("a").c_str()));
  EXPECT_TRUE(listing(dir.file("a"), false).empty());
  // Success here shows that removeContents kept the directory itself. Removing it once more fails.
  EXPECT_TRUE(QXDirectory::removeDirectory(dir.file("a").c_str()));
  EXPECT_FALSE(QXDirectory::isDirectory(dir.file("a").c_str()));
  EXPECT_FALSE(QXDirectory::removeDirectory(dir.file("a").c_str()));
}

// Links inside the tree point at a folder and a file outside it; removing the
// tree removes the links and leaves their targets alone.
TEST(QXDirectoryTest, RemovalNeverFollowsALinkOutOfTheTree) {
  TempDir dir;
  dir.write("outside-file", "keep");
  ASSERT_TRUE(QXDirectory::createDirectory(dir.file("outside/inner").c_str(), true));
  dir.write("outside/inner/precious", "keep");
  ASSERT_TRUE(QXDirectory::createDirectory(dir.file("tree/sub").c_str(), true));
  ASSERT_EQ(symlink(dir.file("outside").c_str(), dir.file("tree/sub/to-dir").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("outside-file").c_str(), dir.file("tree/to-file").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("outside").c_str(), dir.file("tree-link").c_str()), 0);

  // A link given as the path itself is refused, even though it leads to a directory.
  EXPECT_FALSE(QXDirectory::removeDirectory(dir.file("tree-link").c_str()));
  EXPECT_TRUE(QXDirectory::removeDirectory(dir.file("tree").c_str()));
  EXPECT_FALSE(QXDirectory::isDirectory(dir.file("tree").c_str()));
  EXPECT_EQ(readFile(dir.file("outside/inner/precious")), "keep");
  EXPECT_EQ(readFile(dir.file("outside-file")), "keep");
}

TEST(QXDirectoryTest, RemovesAListedFileByItsExactName) {
  TempDir dir;
  dir.write("Name.txt", "x");
  // The name must match in case as well, so this call leaves Name.txt in place.
  EXPECT_FALSE(QXDirectory::removeListedFile(dir.file("name.txt").c_str()));
  EXPECT_FALSE(QXDirectory::removeListedFile(dir.file("missing").c_str()));
  EXPECT_TRUE(QXDirectory::removeListedFile(dir.file("Name.txt").c_str()));
  EXPECT_TRUE(listing(dir.path(), false).empty());
}

struct SplitCase {
  const char* path;
  const char* base;
  const char* dir;
};

// Trailing separators are dropped before the split, so "a/b//" gives "b" and "a". For a direct
// child of the root the directory part is empty, not "/". Quotation marks count as ordinary
// characters and stay on whichever side they fall.
TEST(QXDirectoryTest, SplitsPaths) {
  const SplitCase cases[] = {
      {"/dir/file.txt", "file.txt", "/dir"},
      {"/dir/", "dir", ""},
      {"a/b//", "b", "a"},
      {"file", "file", ""},
      {"\"/my dir/file\"", "file\"", "\"/my dir\""},
      {"", "", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(QXDirectory::baseName(c.path), c.base);
    EXPECT_STREQ(QXDirectory::dirName(c.path), c.dir);
  }
  EXPECT_TRUE(QXDirectory::isRelativePath("a/b"));
  EXPECT_FALSE(QXDirectory::isRelativePath("/a"));
  String path("dir");
  QXDirectory::ensureTrailingSeparator(path);
  // The second call must not add another separator.
  QXDirectory::ensureTrailingSeparator(path);
  EXPECT_STREQ(path, "dir/");
  String blank(" ");
  // A blank path stays as it is; with a separator added it would become " /".
  QXDirectory::ensureTrailingSeparator(blank);
  EXPECT_STREQ(blank, " ");
}

}  // namespace

/*
 * Checks the file helpers against real files in a temporary directory: checksums, sizes and times,
 * copying, renaming and removal, and directory checks. Most tests pair a working call with the
 * same call on a missing path, because the helpers report failure in different ways. Some return
 * an error code, others 0 or 1, and the size and time queries return -1.
 */
#include "searchutil/io/FileUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "tests/support/TempDir.h"

using namespace BRSearchUtil;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

TEST(FileUtilTest, ChecksumIsTheUnreflectedCrc32) {
  unsigned crc = 0xFFFFFFFFu;
  crc32Update(reinterpret_cast<const unsigned char*>("123456789"), 9, crc);
  // The caller supplies the all-ones start value and does the final inversion; crc32Update just
  // advances the running value in place.
  EXPECT_EQ(crc ^ 0xFFFFFFFFu, 0xFC891918u);

  TempDir dir;
  // Starting both results at 1 shows that an empty file really sets them to 0.
  unsigned checksum = 1;
  std::uint64_t length = 1;
  EXPECT_EQ(fileChecksum(dir.write("empty", "").c_str(), checksum, length), OK);
  EXPECT_EQ(checksum, 0u);
  EXPECT_EQ(length, 0u);
  // A leading mark counts neither in the checksum nor in the length.
  EXPECT_EQ(fileChecksum(dir.write("marked",
                                   "\xEF\xBB\xBF"
                                   "123456789")
                             .c_str(),
                         checksum, length),
            OK);
  EXPECT_EQ(checksum, 0xFC891918u);
  EXPECT_EQ(length, 9u);
  EXPECT_EQ(fileChecksum(dir.file("missing").c_str(), checksum, length), FILE_OPEN_FAILED);
}

TEST(FileUtilTest, LargeSizesAndLateTimes) {
  TempDir dir;
  std::string path = dir.write("sparse", "");
  // The size needs more than 32 bits: cut to 32 it would read as 1073741827. Extending the file
  // with truncate avoids writing 5 GB of data.
  const std::int64_t size = 5LL * 1024 * 1024 * 1024 + 3;
  ASSERT_EQ(truncate(path.c_str(), size), 0);
  EXPECT_EQ(fileSize(path.c_str()), size);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(fileSize(fd), size);
  close(fd);
  EXPECT_EQ(fileSize(dir.file("missing").c_str()), -1);

  // This time lies beyond 2147483647, the largest signed 32-bit value. Noon keeps the date the
  // same in nearly all time zones, and the text check below compares nothing past the date.
  const Seconds noon2100 = 4102488000;  // 2100-01-01T12:00:00Z
  timespec times[2] = {{noon2100, 0}, {noon2100, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(fileModificationTime(path.c_str()), noon2100);
  EXPECT_EQ(std::string(fileModificationText(path.c_str())).substr(0, 11), "2100-01-01T");
  EXPECT_STREQ(fileModificationText(dir.file("missing").c_str()), "[NOT FOUND]");
  EXPECT_EQ(fileModificationTime(dir.file("missing").c_str()), -1);

  EXPECT_EQ(touchFile(path.c_str()), 0);
  EXPECT_LE(std::abs(fileModificationTime(path.c_str()) - std::time(nullptr)), 5);
  EXPECT_GE(fileChangeTime(path.c_str()), fileModificationTime(path.c_str()));
  // Touching a missing file fails and does not create it, as the last check of this test confirms.
  EXPECT_EQ(touchFile(dir.file("missing").c_str()), 1);
  EXPECT_TRUE(fileExists(path.c_str()));
  EXPECT_FALSE(fileExists(dir.file("missing").c_str()));
}

TEST(FileUtilTest, RenameCopyAndRemove) {
  TempDir dir;
  std::string a = dir.write("a", "abcdef");
  std::string b = dir.write("b", "old contents here");
  // The target is longer than the source, so the copy must cut it off; otherwise it would read
  // "abcdefntents here".
  EXPECT_EQ(copyFile(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(readFile(b), "abcdef");
  EXPECT_EQ(copyFile(dir.file("missing").c_str(), b.c_str()), 1);

  EXPECT_EQ(copyFileBytes(a.c_str(), dir.file("c").c_str(), 3), OK);
  EXPECT_EQ(readFile(dir.file("c")), "abc");
  // Asking for 10 bytes of a 6-byte file is a read failure, not a short copy.
  EXPECT_EQ(copyFileBytes(a.c_str(), dir.file("c").c_str(), 10), FILE_READ_FAILED);
  EXPECT_EQ(copyFileBytes(dir.file("missing").c_str(), dir.file("c").c_str(), 1), FILE_OPEN_FAILED);

  EXPECT_EQ(renameFile(a.c_str(), dir.file("renamed").c_str()), OK);
  EXPECT_EQ(renameFile(a.c_str(), dir.file("renamed").c_str()), FILE_RENAME_FAILED);
  EXPECT_EQ(removeFile(dir.file("renamed").c_str()), OK);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(removeFile(dir.file("renamed").c_str()), FILE_REMOVE_FAILED);
  // A failing removal takes about 0.4 seconds before it reports, which callers have to allow for.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(390));
}

TEST(FileUtilTest, DirectoriesOfTheProcessAndTheVolume) {
  String cwd;
  EXPECT_EQ(currentDirectory(cwd), 0);
  char expected[1024];
  ASSERT_NE(getcwd(expected, sizeof(expected)), nullptr);
  EXPECT_STREQ(cwd, expected);

  TempDir dir;
  unsigned kilobytes = 0;
  EXPECT_EQ(freeDiskKilobytes(dir.path().c_str(), kilobytes), OK);
  EXPECT_GT(kilobytes, 0u);
  EXPECT_EQ(freeDiskKilobytes(dir.file("missing").c_str(), kilobytes), FILESYSTEM_STAT_FAILED);

  EXPECT_TRUE(isWritableDirectory(dir.path().c_str()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing is left behind
  EXPECT_FALSE(isWritableDirectory(dir.file("missing").c_str()));
  EXPECT_EQ(checkClusterHome(dir.path().c_str()), OK);
  EXPECT_EQ(checkClusterHome(dir.file("missing").c_str()), EC_CLUSTER_HOME_DOESNT_EXIST);
  if (geteuid() != 0) {  // permissions do not bind the superuser
    // Mode 0500 lets the owner list and enter the directory but not write to it, which must give a
    // different code from a missing one.
    std::string locked = dir.file("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    EXPECT_EQ(checkClusterHome(locked.c_str()), EC_CLUSTER_HOME_PERMISSIONS_BAD);
  }
}

}  // namespace

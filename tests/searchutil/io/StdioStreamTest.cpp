/*
 * Runs StdioStream against real files in temporary directories and compares the bytes on disk, the
 * stream position and the recorded error. Written files are read back only after the stream is
 * closed, since output is buffered until then. Errors stay recorded in the stream until
 * clearError, so several cases check both the returned code and getError. Some cases change the
 * numeric locale, the descriptor limit or descriptor 2 for the whole process and put it back, so
 * they must not run beside others in one process.
 */
#include "searchutil/io/StdioStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "tests/support/TempDir.h"

using namespace BRSearchUtil;
using testsupport::openDescriptorCount;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// One file content, the mark expected from it and the position at which reading should start,
// which is the length of the mark.
struct MarkCase {
  std::string bytes;
  int mark;
  std::int64_t position;
};

TEST(StdioStreamTest, OpeningForReadingSkipsAByteOrderMark) {
  // The longest mark wins: FF FE 00 00 is UTF-32 and starts at 4, while FF FE 41 00 is UTF-16 and
  // starts at 2. EF BB 41 only begins like a mark, so the stream must go back to 0. Contents with
  // zero bytes need the explicit length, or the string would end at the first zero.
  const MarkCase cases[] = {
      {"\xEF\xBB\xBFx", StdioStream::UTF8, 3},
      {std::string("\xFF\xFE\x41\x00", 4), StdioStream::UTF16_LE, 2},
      {std::string("\xFF\xFE\x00\x00", 4), StdioStream::UTF32_LE, 4},
      {"\xFE\xFFxy", StdioStream::UTF16_BE, 2},
      {std::string("\x00\x00\xFE\xFF", 4), StdioStream::UTF32_BE, 4},
      {std::string("\x00\x00\x01\x02", 4), StdioStream::NO_MARK, 0},
      {"\xEF\xBB\x41", StdioStream::NO_MARK, 0},
      {"A", StdioStream::NO_MARK, 0},
      {"", StdioStream::NO_MARK, 0},
  };
  TempDir dir;
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    StdioStream stream;
    ASSERT_EQ(stream.openForReading(dir.write("f", c.bytes).c_str()), OK);
    EXPECT_EQ(stream.getByteOrderMark(), c.mark);
    std::int64_t position = -1;
    EXPECT_EQ(stream.tell(position), OK);
    EXPECT_EQ(position, c.position);
    // Looking for a mark in an empty or one-byte file runs into its end; that must not stay behind
    // as an error.
    EXPECT_FALSE(stream.hasError());
  }
  StdioStream stream;
  stream.openForReading(dir.write("f", "\xEF\xBB\xBFxy").c_str());
  char c = 0;
  EXPECT_EQ(stream.getc(c), OK);
  EXPECT_EQ(c, 'x');
}

TEST(StdioStreamTest, CopiesShareTheFileAndCloseItOnce) {
  TempDir dir;
  const int before = openDescriptorCount();
  {
    StdioStream original;
    ASSERT_EQ(original.openForWriting(dir.file("a").c_str(), false), OK);
    {
      StdioStream copy(original);
      StdioStream assigned;
      assigned = copy;
      // Self-assignment must not release the shared file before taking it again.
      assigned = assigned;
      EXPECT_STREQ(assigned.getFileName(), dir.file("a").c_str());
      EXPECT_EQ(copy.write("ab", 2), 2u);
    }
    // The copies are gone; the file is still open for the original.
    EXPECT_EQ(original.write("cd", 2), 2u);
    EXPECT_EQ(original.flush(), OK);
    // Several stream objects have used the file, yet it costs one descriptor.
    EXPECT_EQ(openDescriptorCount(), before + 1);

    StdioStream copy(original);
    EXPECT_EQ(original.close(), OK);
    // Closing through one stream closes the file for all that share it, so the copy reports that
    // it has none.
    EXPECT_EQ(copy.putc('x'), INVALID_FILE);
    // The descriptor number is reused now; the copy must not close it again.
    StdioStream other;
    // This open takes the number just freed. If the copy closed by number, it would hit this file
    // and the write below would fail.
    ASSERT_EQ(other.openForWriting(dir.file("b").c_str(), false), OK);
    EXPECT_EQ(copy.close(), OK);
    EXPECT_EQ(other.write("ok", 2), 2u);
    EXPECT_EQ(other.close(), OK);
  }
  EXPECT_EQ(openDescriptorCount(), before);
  // Both writers went through one shared position, so their bytes follow each other instead of
  // overlapping.
  EXPECT_EQ(readFile(dir.file("a")), "abcd");
  EXPECT_EQ(readFile(dir.file("b")), "ok");
}

TEST(StdioStreamTest, FailuresAreRecordedCodes) {
  TempDir dir;
  StdioStream none;
  char c = 0;
  EXPECT_EQ(none.putc('x'), INVALID_FILE);
  EXPECT_EQ(none.getc(c), INVALID_FILE);
  EXPECT_EQ(none.write("x", 1), 0u);
  EXPECT_EQ(none.getError(nullptr), INVALID_FILE);
  // Having no file is an error but not an end of file.
  EXPECT_FALSE(none.eof());

  StdioStream missing;
  EXPECT_EQ(missing.openForReading(dir.file("nothing").c_str()), FILE_OPEN_FAILED);
  int systemError = 0;
  EXPECT_EQ(missing.getError(&systemError), FILE_OPEN_FAILED);
  EXPECT_EQ(systemError, ENOENT);
  EXPECT_EQ(missing.flush(), INVALID_FILE);

  StdioStream stream;
  ASSERT_EQ(stream.openForReading(dir.write("one", "z").c_str()), OK);
  EXPECT_EQ(stream.getc(c), OK);
  // The end of the file shows only when a read goes past the last byte. The character is still
  // assigned then, as EOF cut down to a char, 0xFF.
  EXPECT_EQ(stream.getc(c), EC_EOF);
  EXPECT_EQ(c, static_cast<char>(0xFF));
  EXPECT_TRUE(stream.hasError());
  EXPECT_TRUE(stream.eof());
  stream.clearError();
  EXPECT_FALSE(stream.hasError());
  EXPECT_FALSE(stream.eof());
  char buffer[8];
  // clearError does not move the stream, so the next read meets the end again and records it anew.
  EXPECT_EQ(stream.read(buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(stream.getError(nullptr), EC_EOF);
  EXPECT_EQ(stream.gets(buffer, sizeof(buffer)), EC_EOF);
}

TEST(StdioStreamTest, OpenForWritingKeepsOrCreates) {
  TempDir dir;
  StdioStream stream;
  EXPECT_EQ(stream.openForWriting(dir.file("new").c_str(), true), OK);
  EXPECT_EQ(stream.write("abc", 3), 3u);
  EXPECT_EQ(stream.close(), OK);
  // With true, existing content stays and writing starts at 0, so X replaces only the a of abc.
  // With false, as further down, the file is emptied.
  EXPECT_EQ(stream.openForWriting(dir.file("new").c_str(), true), OK);
  EXPECT_EQ(stream.write("X", 1), 1u);
  EXPECT_EQ(stream.close(), OK);
  EXPECT_EQ(readFile(dir.file("new")), "Xbc");
  EXPECT_EQ(stream.openForWriting(dir.file("new").c_str(), false), OK);
  EXPECT_EQ(stream.close(), OK);
  EXPECT_EQ(readFile(dir.file("new")), "");
  EXPECT_EQ(stream.openForAppend(dir.file("new").c_str()), OK);
  EXPECT_NE(fcntl(stream.getFileDescriptor(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(StdioStreamTest, TextOperatorsUseTheCLocaleForms) {
  // A host locale with a decimal comma must not change the texts.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  std::string saved = previous != nullptr ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  TempDir dir;
  StdioStream out;
  ASSERT_EQ(out.openForWriting(dir.file("t").c_str(), false), OK);
  // Bools print as 1 and 0 with nothing between them, hence the 10. Doubles keep six significant
  // digits, so 123456789.0 becomes 1.23457e+08. The integers need 64 bits, and lineEnd writes CR
  // LF.
  out << true << false << ' ' << -5 << ' ' << 18446744073709551615ull << ' '
      << static_cast<long long>(-9000000000) << ' ' << 0.5 << ' ' << 0.00001 << ' ' << 123456789.0
      << ' ' << String("str") << lineEnd << "x" << nulEnd;
  EXPECT_FALSE(out.hasError());
  out.close();
  // Put back before the comparison, so a failed check cannot leave the locale changed.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(readFile(dir.file("t")),
            std::string("10 -5 18446744073709551615 -9000000000 0.5 1e-05 1.23457e+08 str\r\nx") +
                std::string(1, '\0'));
}

TEST(StdioStreamTest, TextInputReadsValuesAndRecordsFailures) {
  TempDir dir;
  StdioStream in;
  ASSERT_EQ(in.openForReading(dir.write("t", "  1 x -42 2.5e1 +0.25 7 abc").c_str()), OK);
  bool first = false, second = true;
  // Each starts as the opposite of what is expected, so a value left unassigned would show. The
  // text 1 reads as true and x as false.
  int number = 0;
  double floating = 0, small = 0;
  unsigned long long wide = 0;
  in >> first >> second >> number >> floating >> small >> wide;
  EXPECT_FALSE(in.hasError());
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(number, -42);
  EXPECT_EQ(floating, 25.0);
  EXPECT_EQ(small, 0.25);
  EXPECT_EQ(wide, 7u);
  double bad = 0;
  in >> bad;
  // The remaining abc is not a number, which is recorded as a read failure and not as the end of
  // the file.
  EXPECT_EQ(in.getError(nullptr), FILE_READ_FAILED);
  in.clearError();
  in >> number;
  EXPECT_EQ(in.getError(nullptr), FILE_READ_FAILED);
}

TEST(StdioStreamTest, SizesAboveTwoGigabytesAreRight) {
  TempDir dir;
  StdioStream stream;
  ASSERT_EQ(stream.openForWriting(dir.file("sparse").c_str(), false), OK);
  // This is 3221225477, above the 2147483647 that a signed 32-bit offset can hold. ftruncate sets
  // the length without writing data, so the file takes hardly any disk space.
  const std::int64_t size = 3LL * 1024 * 1024 * 1024 + 5;
  ASSERT_EQ(ftruncate(stream.getFileDescriptor(), size), 0);
  EXPECT_EQ(stream.getSize(), size);
  EXPECT_EQ(stream.seek(size - 1, SEEK_SET), OK);
  std::int64_t position = 0;
  EXPECT_EQ(stream.tell(position), OK);
  EXPECT_EQ(position, size - 1);
}

TEST(StdioStreamTest, NoDescriptorLeftIsItsOwnCode) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  TempDir dir;
  // Written before the limit drops, because creating the file needs a descriptor too.
  std::string path = dir.write("f", "x");
  // New descriptors take the lowest free number, which the limit now forbids.
  int lowestFree = dup(0);
  close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  StdioStream stream;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  ErrorCode code = stream.openForReading(path.c_str());
  // Restored before anything is checked, so a failure cannot leave the process short of
  // descriptors.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(code, NO_MORE_FDS);
  EXPECT_EQ(stream.putc('x'), INVALID_FILE);
}

TEST(StdioStreamTest, StandardErrorWritesToDescriptorTwo) {
  TempDir dir;
  int file = open(dir.file("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  // Text still waiting in stderr must go out before the switch, or it would land in the file. The
  // second flush, before descriptor 2 is put back, keeps the entry from going to the real stderr.
  fflush(stderr);
  // Keeps the real standard error open under another number so that it can be put back.
  int saved = dup(2);
  dup2(file, 2);
  stderrStream << "entry " << 7 << lineEnd;
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  EXPECT_EQ(readFile(dir.file("err")), "entry 7\r\n");
  EXPECT_EQ(stderrStream.getFileDescriptor(), 2);
  EXPECT_FALSE(stderrStream.hasError());
}

}  // namespace

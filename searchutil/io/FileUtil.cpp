/*
 * Wraps POSIX file calls so that failures come back as return values. Whole-file copying works on
 * raw descriptors, while partial copying and checksums read through StdioStream.
 * isWritableDirectory tests a directory by creating and deleting a scratch tree through
 * QXDirectory, and checkClusterHome turns its answer into an error code.
 */
#include "searchutil/io/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

#include "searchutil/base/Clock.h"
#include "searchutil/base/Descriptor.h"
#include "searchutil/io/QXDirectory.h"
#include "searchutil/io/StdioStream.h"

namespace BRSearchUtil {

namespace {

// There is no wait after the last attempt, so a path that cannot be removed costs four waits,
// about 400 ms.
constexpr int kRemoveAttempts = 5;
constexpr unsigned kRemoveRetryMilliseconds = 100;
constexpr unsigned kCopyPiece = 512;
constexpr unsigned kChecksumPiece = 32768;
constexpr std::size_t kCopyBuffer = 65536;

// Each entry is the CRC of one byte placed at the top of the register. For 1, the start value
// 0x01000000 reaches 0x80000000 after seven shifts, and the eighth pushes the bit out and leaves
// 0x04C11DB7.
constexpr std::array<unsigned, 256> makeCrcTable() {
  std::array<unsigned, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    table[i] = crc;
  }
  return table;
}
constexpr std::array<unsigned, 256> kCrcTable = makeCrcTable();

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and answers whether that worked, for writers that must know.
  bool close() {
    // fd_ is cleared first so that the destructor does not close the number again, when another
    // thread may already have been given it.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// stat follows links, so a link whose target is missing counts as absent.
bool describe(const String& path, struct stat& status) { return ::stat(path, &status) == 0; }

String hostName() {
  char name[256] = {};
  // The buffer starts zeroed and its last byte is held back, so a name cut short is still
  // terminated.
  if (::gethostname(name, sizeof(name) - 1) != 0) return String("host");
  return String(name);
}

}  // namespace

bool fileExists(const String& path) {
  struct stat status{};
  return describe(path, status);
}

std::int64_t fileSize(const String& path) {
  struct stat status{};
  return describe(path, status) ? status.st_size : -1;
}

std::int64_t fileSize(int descriptor) {
  struct stat status{};
  return ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

Seconds fileChangeTime(const String& path) {
  struct stat status{};
  return describe(path, status) ? status.st_ctime : -1;
}

Seconds fileModificationTime(const String& path) {
  struct stat status{};
  return describe(path, status) ? status.st_mtime : -1;
}

String fileModificationText(const String& path) {
  Seconds modified = fileModificationTime(path);
  return modified < 0 ? String("[NOT FOUND]") : isoTimestamp(modified, false);
}

// The null pointer stands for the current time. A missing file is not created.
int touchFile(const String& path) { return ::utimensat(AT_FDCWD, path, nullptr, 0) == 0 ? 0 : 1; }

ErrorCode renameFile(const String& from, const String& to) {
  return ::rename(from, to) == 0 ? OK : FILE_RENAME_FAILED;
}

ErrorCode removeFile(const String& path) {
  for (int attempt = 1; attempt <= kRemoveAttempts; ++attempt) {
    if (::unlink(path) == 0) return OK;
    if (attempt < kRemoveAttempts) sleepMilliseconds(kRemoveRetryMilliseconds);
  }
  return FILE_REMOVE_FAILED;
}

int copyFile(const String& from, const String& to) {
  Descriptor source(::open(from, O_RDONLY | O_CLOEXEC));
  struct stat status{};
  if (source.get() < 0 || ::fstat(source.get(), &status) != 0) return 1;
  Descriptor target(::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, status.st_mode & 07777));
  if (target.get() < 0) return 1;
  auto buffer = std::make_unique<char[]>(kCopyBuffer);
  for (;;) {
    ssize_t count = ::read(source.get(), buffer.get(), kCopyBuffer);
    // A signal that interrupts the read before data arrives is not a failure.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return 1;
    if (count == 0) break;
    if (!writeAll(target.get(), buffer.get(), static_cast<std::size_t>(count))) return 1;
  }
  // A delayed write error may first show up at close, so its result decides the answer.
  return target.close() ? 0 : 1;
}

ErrorCode copyFileBytes(const String& from, const String& to, std::int64_t length) {
  StdioStream in;
  StdioStream out;
  if (ErrorCode opened = in.openForReading(from); opened != OK) return opened;
  if (ErrorCode opened = out.openForWriting(to, false); opened != OK) return opened;
  char piece[kCopyPiece];
  while (length > 0) {
    // A length of 1300 is copied as 512, 512 and 276; zero or less leaves an empty target.
    unsigned wanted = length < kCopyPiece ? static_cast<unsigned>(length) : kCopyPiece;
    unsigned got = in.read(piece, wanted);
    if (out.write(piece, got) != got) return FILE_WRITE_FAILED;
    // This check follows the write, so a source that is too short still has all its bytes in the
    // target.
    if (got < wanted) return FILE_READ_FAILED;
    length -= got;
  }
  return out.close();
}

int currentDirectory(String& out) {
  char path[1024];
  if (::getcwd(path, sizeof(path)) != nullptr) {
    out = path;
    return 0;
  }
  const char* text = ::strerrordesc_np(errno);
  out = text != nullptr ? text : "Unknown error";
  return 1;
}

ErrorCode freeDiskKilobytes(const String& path, unsigned& kilobytes) {
  struct statvfs volume{};
  if (::statvfs(path, &volume) != 0) return FILESYSTEM_STAT_FAILED;
  // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 bytes give 4000 kilobytes.
  std::uint64_t available = static_cast<std::uint64_t>(volume.f_bavail) *
                            static_cast<std::uint64_t>(volume.f_frsize) / 1024;
  constexpr std::uint64_t kMost = std::numeric_limits<unsigned>::max();
  kilobytes = static_cast<unsigned>(available < kMost ? available : kMost);
  return OK;
}

// The top byte of crc, combined with the next data byte, picks the table entry. Start value and
// final XOR are left to the caller, so data can be fed in pieces of any size.
void crc32Update(const unsigned char* data, int length, unsigned& crc) {
  for (int i = 0; i < length; ++i) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ data[i]) & 0xFFu];
}

ErrorCode fileChecksum(const String& path, unsigned& checksum, std::uint64_t& length) {
  StdioStream in;
  if (ErrorCode opened = in.openForReading(path); opened != OK) return opened;
  auto piece = std::make_unique<unsigned char[]>(kChecksumPiece);
  // For an empty file this value and the final XOR cancel out, giving checksum 0.
  unsigned crc = 0xFFFFFFFFu;
  length = 0;
  for (;;) {
    unsigned got = in.read(piece.get(), kChecksumPiece);
    crc32Update(piece.get(), static_cast<int>(got), crc);
    length += got;
    if (got < kChecksumPiece) break;
  }
  // A short read means the end or an error, and EC_EOF is the normal end. On an error checksum
  // stays untouched, though length has already changed.
  ErrorCode result = in.getError(nullptr);
  if (result != OK && result != EC_EOF) {
    in.close();
    return result;
  }
  checksum = crc ^ 0xFFFFFFFFu;
  in.close();
  return OK;
}

bool isWritableDirectory(const String& path) {
  char pid[24];
  auto end = std::to_chars(pid, pid + sizeof(pid), static_cast<long>(::getpid())).ptr;
  // Host name and process id keep processes that test the same shared directory from colliding.
  String scratch = path + "/tmp" + hostName();
  scratch.append(pid, static_cast<unsigned>(end - pid));
  String file = scratch + "/tmp";
  // createDirectory refuses an existing path, so a leftover of the same name has to go first.
  if (fileExists(scratch) && !QXDirectory::removeDirectory(scratch)) return false;
  if (!QXDirectory::createDirectory(scratch, false)) return false;
  StdioStream out;
  static constexpr char kText[] = "this is a temporary file";
  bool written = out.openForWriting(file, false) == OK &&
                 out.write(kText, sizeof(kText) - 1) == sizeof(kText) - 1 && out.flush() == OK;
  // close stands first in the condition so that it runs even after a failed write.
  written = out.close() == OK && written;
  bool removed = QXDirectory::removeDirectory(scratch);
  return written && removed;
}

ErrorCode checkClusterHome(const String& path) {
  // Tested first because a missing directory would fail the write test too and get the other code.
  if (!QXDirectory::isDirectory(path)) return EC_CLUSTER_HOME_DOESNT_EXIST;
  if (!isWritableDirectory(path)) return EC_CLUSTER_HOME_PERMISSIONS_BAD;
  return OK;
}

}  // namespace BRSearchUtil

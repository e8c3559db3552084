/*
 * Wraps a C library FILE so that failures come back as error codes and stay recorded in the
 * stream. Opening and attaching run clearError, release and adopt in that order, and adopt puts
 * the new file into a SharedFile that copies of the stream hold together. Reading, writing and
 * positioning ask file() for the handle on each call, so a close() made through another copy shows
 * up as a null handle. Recorded failures go through setError, which reads errno, so nothing that
 * may change errno can come between the failing call and it.
 */
#include "searchutil/io/StdioStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "searchutil/base/Clock.h"
#include "searchutil/base/Thread.h"

namespace BRSearchUtil {

// The file that copies of a stream share. Whoever closes it first leaves a
// null handle behind, so the others see no file instead of a freed one.
struct StdioStream::SharedFile {
  explicit SharedFile(FILE* f) : file(f) {}
  ~SharedFile() {
    if (file == nullptr) return;
    CancellationBlock block;  // fclose is a cancellation point; this frame is noexcept
    std::fclose(file);
  }
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  FILE* file;
};

// constinit stops the build if this constructor is no longer a constant expression. Without
// constant initialisation, a constructor in another source file could use the stream before it is
// set up.
constinit StdioStream stdinStream(StdioStream::Standard::input);
constinit StdioStream stdoutStream(StdioStream::Standard::output);
constinit StdioStream stderrStream(StdioStream::Standard::error);

namespace {

// Ten attempts have nine pauses between them, so an open that keeps failing takes at least about
// nine seconds to answer.
constexpr int kOpenAttempts = 10;

std::unique_ptr<char[]> copyText(const char* text) {
  if (text == nullptr) return nullptr;
  std::size_t length = std::strlen(text) + 1;
  auto copy = std::make_unique<char[]>(length);
  std::memcpy(copy.get(), text, length);
  return copy;
}

// The mode with the close-on-exec flag of the C library added.
void closeOnExecMode(const char* mode, char (&out)[16]) {
  std::size_t length = std::strlen(mode);
  // Two bytes stay reserved for the 'e' and the NUL, so at most 14 characters of the mode are
  // kept; "r+b" becomes "r+be".
  if (length > sizeof(out) - 2) length = sizeof(out) - 2;
  std::memcpy(out, mode, length);
  out[length] = 'e';
  out[length + 1] = 0;
}

// Reads errno, so call it straight after the failed fopen or fdopen. EMFILE is the limit of the
// process, ENFILE that of the whole system.
ErrorCode openFailure() {
  return (errno == EMFILE || errno == ENFILE) ? NO_MORE_FDS : FILE_OPEN_FAILED;
}

}  // namespace

StdioStream::StdioStream(int descriptor, const char* mode, bool commitOnFlush)
    : commitOnFlush_(commitOnFlush) {
  // A new stream has no error and no file yet, so this is attach() without
  // the clearing that would dispatch through the still-unfinished object.
  adopt(::fdopen(descriptor, mode));
}

// The copy shares the open file and with it the file position, but gets its own file name and a
// snapshot of the error state. Errors recorded later in one copy do not show in the other.
StdioStream::StdioStream(const StdioStream& other)
    : StreamInterface(other),
      shared_(other.shared_),
      standard_(other.standard_),
      error_(other.error_),
      systemError_(other.systemError_),
      commitOnFlush_(other.commitOnFlush_),
      byteOrderMark_(other.byteOrderMark_),
      fileName_(copyText(other.fileName_.get())) {}

StdioStream& StdioStream::operator=(const StdioStream& other) {
  if (this == &other) return *this;
  // Lets go of the file held so far; if this was its last holder, SharedFile's destructor closes
  // it here and no close error is recorded.
  shared_ = other.shared_;
  standard_ = other.standard_;
  error_ = other.error_;
  systemError_ = other.systemError_;
  commitOnFlush_ = other.commitOnFlush_;
  byteOrderMark_ = other.byteOrderMark_;
  fileName_ = copyText(other.fileName_.get());
  return *this;
}

StdioStream::~StdioStream() = default;

FILE* StdioStream::file() const {
  // A stream with a SharedFile never falls through to standard_, so after a close() by another
  // copy it answers null.
  if (shared_) return shared_->file;
  switch (standard_) {
    case 0:
      return stdin;
    case 1:
      return stdout;
    case 2:
      return stderr;
    default:
      return nullptr;
  }
}

// Drops only this stream's hold; other copies keep the file open. standard_ is reset too, or a
// closed standard stream would go on resolving to stdout or its siblings.
void StdioStream::release() {
  shared_.reset();
  standard_ = -1;
  byteOrderMark_ = NO_MARK;
}

ErrorCode StdioStream::fail(ErrorCode code) {
  setError(code);
  return code;
}

// For codes with no failed system call behind them, such as INVALID_FILE, the stored errno is
// whatever an earlier call left there.
void StdioStream::setError(ErrorCode code) {
  systemError_ = errno;
  error_ = code;
}

ErrorCode StdioStream::adopt(FILE* file) {
  if (file == nullptr) return fail(openFailure());
  shared_ = std::make_shared<SharedFile>(file);
  return OK;
}

ErrorCode StdioStream::open(const char* path, const char* mode) {
  clearError();
  // The old file goes before the new one is opened, so its descriptor is free again for fopen
  // unless another copy still holds it.
  release();
  fileName_ = copyText(path);
  char fullMode[16];
  closeOnExecMode(mode, fullMode);
  // "r+b" is checked for a mark as well, "wb" and "ab" are not. Detection records no error, so
  // error_ still holds the result of adopt.
  if (adopt(std::fopen(path, fullMode)) == OK && mode[0] == 'r') detectByteOrderMark();
  return error_;
}

ErrorCode StdioStream::attach(int descriptor, const char* mode) {
  clearError();
  release();
  fileName_.reset();
  adopt(::fdopen(descriptor, mode));
  return error_;
}

ErrorCode StdioStream::openForWriting(const char* path, bool keepContents) {
  // A kept file is positioned at its start or just behind its mark, so writes replace bytes there
  // instead of appending. If this open fails, the next one clears its error before trying to
  // create the file.
  if (keepContents && open(path, "r+b") == OK) return OK;
  return open(path, "wb");
}

ErrorCode StdioStream::openForReadingRetry(const char* path) {
  for (int attempt = 1;; ++attempt) {
    // Each attempt clears the error of the one before, so error_ describes the last attempt only.
    // The count is tested before the sleep, so no pause follows the final failure.
    if (openForReading(path) == OK || attempt == kOpenAttempts) return error_;
    sleepSeconds(1);
  }
}

ErrorCode StdioStream::openForAppendRetry(const char* path) {
  for (int attempt = 1;; ++attempt) {
    if (openForAppend(path) == OK || attempt == kOpenAttempts) return error_;
    sleepSeconds(1);
  }
}

// Leaves the stream just behind a mark; rewinds when there is none.
void StdioStream::detectByteOrderMark() {
  FILE* f = file();
  unsigned char head[4] = {};
  byteOrderMark_ = NO_MARK;
  if (std::fread(head, 1, 2, f) == 2) {
    if (head[0] == 0xFE && head[1] == 0xFF) {
      byteOrderMark_ = UTF16_BE;
    } else if (head[0] == 0xFF && head[1] == 0xFE) {
      // The UTF-32 little-endian mark begins with the UTF-16 one, so two more bytes decide: FF FE
      // 00 00 is UTF32_LE, while FF FE 41 00 is UTF16_LE and the position goes back to 2.
      bool wide = std::fread(head + 2, 1, 2, f) == 2 && head[2] == 0 && head[3] == 0;
      byteOrderMark_ = wide ? UTF32_LE : UTF16_LE;
      if (!wide) {
        std::clearerr(f);
        ::fseeko(f, 2, SEEK_SET);
      }
    } else if (head[0] == 0xEF && head[1] == 0xBB) {
      if (std::fread(head + 2, 1, 1, f) == 1 && head[2] == 0xBF) byteOrderMark_ = UTF8;
    } else if (head[0] == 0 && head[1] == 0) {
      if (std::fread(head + 2, 1, 2, f) == 2 && head[2] == 0xFE && head[3] == 0xFF) {
        byteOrderMark_ = UTF32_BE;
      }
    }
  }
  // Short files and partial marks such as EF BB 41 end up here. The clearing removes the
  // end-of-file state that a short read left, so an empty file does not report eof() right after
  // opening.
  if (byteOrderMark_ == NO_MARK) {
    std::clearerr(f);
    ::fseeko(f, 0, SEEK_SET);
  }
}

ErrorCode StdioStream::close() {
  clearError();
  if (shared_ && shared_->file != nullptr) {
    FILE* f = shared_->file;
    // The handle is nulled before fclose, because the FILE is gone afterwards even when fclose
    // fails. Copies and the SharedFile destructor then find nothing left to close.
    shared_->file = nullptr;
    if (std::fclose(f) != 0) setError(FILE_CLOSE_FAILED);
  }
  release();
  return error_;
}

bool StdioStream::eof() {
  FILE* f = file();
  // The indicator is set only once a read has run into the end, so this is still false after
  // reading exactly the last byte.
  return f != nullptr && std::feof(f) != 0;
}

ErrorCode StdioStream::putc(char c) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (std::fputc(static_cast<unsigned char>(c), f) == EOF) return fail(FILE_WRITE_FAILED);
  return OK;
}

ErrorCode StdioStream::getc(char& c) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  int value = std::fgetc(f);
  // fgetc answers an int, which keeps a data byte 0xFF (255) apart from EOF; the code must be
  // tested before it is narrowed to char.
  if (value != EOF) {
    c = static_cast<char>(value);
    return OK;
  }
  if (std::feof(f) == 0) return fail(FILE_READ_FAILED);
  c = static_cast<char>(0xFF);
  return fail(EC_EOF);
}

ErrorCode StdioStream::ungetc(char c) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  // Without the cast, a byte 0xFF in a signed char would arrive as -1, which is EOF, and ungetc
  // would refuse it.
  if (std::ungetc(static_cast<unsigned char>(c), f) == EOF) return fail(FILE_UNGET_FAILED);
  return OK;
}

ErrorCode StdioStream::gets(char* buffer, int size) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (size < 1) {
    // No system call has failed here, so errno is set by hand for fail() to record.
    errno = EINVAL;
    return fail(FILE_READ_FAILED);
  }
  if (std::fgets(buffer, size, f) != nullptr) return OK;
  // A last line without a newline still answers OK; EC_EOF comes only when no byte was left to
  // read.
  return fail(std::feof(f) != 0 ? EC_EOF : FILE_READ_FAILED);
}

ErrorCode StdioStream::flush() {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (std::fflush(f) != 0) return fail(FILE_FLUSH_FAILED);
  // fflush only hands the buffer to the kernel, so it has to come before fsync, which would
  // otherwise miss the buffered bytes.
  if (commitOnFlush_ && ::fsync(::fileno(f)) != 0) return fail(FILE_FLUSH_FAILED);
  return OK;
}

ErrorCode StdioStream::getError(int* systemError) {
  if (systemError != nullptr) *systemError = systemError_;
  return error_;
}

void StdioStream::clearError() {
  // Only touch what is set: the shared standard streams are cleared by no one
  // while they work.
  if (error_ != OK || systemError_ != 0) {
    error_ = OK;
    systemError_ = 0;
  }
  if (FILE* f = file(); f != nullptr && (std::ferror(f) != 0 || std::feof(f) != 0)) {
    std::clearerr(f);
  }
}

unsigned StdioStream::read(void* buffer, unsigned length) {
  FILE* f = file();
  if (f == nullptr) {
    setError(INVALID_FILE);
    return 0;
  }
  std::size_t count = std::fread(buffer, 1, length, f);
  // The bytes that did arrive are still valid: asking for 16 from a 10-byte file answers 10 and
  // records EC_EOF.
  if (count < length) setError(std::feof(f) != 0 ? EC_EOF : FILE_READ_FAILED);
  return static_cast<unsigned>(count);
}

unsigned StdioStream::write(const String& text) { return write(text, text.getLength()); }

unsigned StdioStream::write(const void* data, unsigned length) {
  Thread::testCancel();
  FILE* f = file();
  if (f == nullptr) {
    setError(INVALID_FILE);
    return 0;
  }
  std::size_t count = std::fwrite(data, 1, length, f);
  if (count < length) setError(FILE_WRITE_FAILED);
  return static_cast<unsigned>(count);
}

ErrorCode StdioStream::writeItems(const void* data, unsigned size, unsigned count) {
  Thread::testCancel();
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (std::fwrite(data, size, count, f) != count) return fail(FILE_WRITE_FAILED);
  return OK;
}

ErrorCode StdioStream::readItems(void* data, unsigned size, unsigned count) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  // Unlike read(), a short read at the end of the file gives FILE_READ_FAILED too; eof() tells the
  // two cases apart.
  if (std::fread(data, size, count, f) != count) return fail(FILE_READ_FAILED);
  return OK;
}

ErrorCode StdioStream::seek(std::int64_t offset, int whence) {
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (::fseeko(f, static_cast<off_t>(offset), whence) != 0) return fail(FILE_SEEK_FAILED);
  return OK;
}

ErrorCode StdioStream::tell(std::int64_t& position) {
  FILE* f = file();
  position = 0;
  if (f == nullptr) return INVALID_FILE;
  off_t at = ::ftello(f);
  if (at < 0) return fail(FILE_SEEK_FAILED);
  position = at;
  return OK;
}

// Goes to byte 0, which is in front of a byte-order mark, whereas open() leaves the stream behind
// it.
ErrorCode StdioStream::rewind() {
  clearError();
  FILE* f = file();
  if (f == nullptr) return fail(INVALID_FILE);
  if (::fseeko(f, 0, SEEK_SET) != 0) return fail(FILE_SEEK_FAILED);
  std::clearerr(f);
  return OK;
}

std::int64_t StdioStream::getSize() {
  FILE* f = file();
  if (f == nullptr) return -1;
  // fstat sees only what the kernel has, so bytes still in the buffer would be missing from the
  // size.
  std::fflush(f);
  struct stat status{};
  if (::fstat(::fileno(f), &status) != 0) return -1;
  return status.st_size;
}

// The stream keeps ownership of the descriptor. Writes made directly to it bypass the FILE's
// buffer, so flush first if the order matters.
int StdioStream::getFileDescriptor() const {
  FILE* f = file();
  return f == nullptr ? -1 : ::fileno(f);
}

}  // namespace BRSearchUtil

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

// A byte stream over a C library file, with the library's error codes, a
// check for a byte-order mark when a file is opened for reading, and typed
// text output and input.
//
// Ownership: copies of a stream share one open file, and the file is closed
// once: by an explicit close() on any of the copies (the others then have no
// file), or when the last copy holding it is destroyed. The three standard
// streams below write through the process's own stdin, stdout and stderr and
// never close them.
//
// Failures are recorded, together with the C library's errno, and answered;
// nothing throws. Without an open file every operation records INVALID_FILE.
// A successful operation leaves the recorded code alone, so threads that
// share one of the standard streams race on nothing but the C library's own
// locked calls. Otherwise a stream is used by one thread at a time.
//
// Writes of bytes and items are cancellation points for threads started by
// Thread.
class StdioStream : public StreamInterface {
 public:
  using Manipulator = StdioStream& (*)(StdioStream&);

  // The byte-order mark found when a file was opened for reading.
  enum ByteOrderMark {
    NO_MARK = 0,
    UTF8 = 1,
    UTF16_BE = 2,
    UTF16_LE = 3,
    UTF32_BE = 4,
    UTF32_LE = 5
  };

  // The process's standard descriptors.
  enum class Standard { input = 0, output = 1, error = 2 };

  // No file yet. With commitOnFlush, flush() also forces the data to disk.
  explicit StdioStream(bool commitOnFlush = false) : commitOnFlush_(commitOnFlush) {}
  // Attaches to an open descriptor, which the stream then owns.
  StdioStream(int descriptor, const char* mode, bool commitOnFlush = false);
  // One of the process's standard streams; constant-initialised, so it can
  // be used from other objects' construction and destruction.
  constexpr explicit StdioStream(Standard which) noexcept : standard_(static_cast<int>(which)) {}
  StdioStream(const StdioStream& other);
  StdioStream& operator=(const StdioStream& other);
  ~StdioStream() override;

  // Each open function clears the recorded error first, drops any file the
  // stream held, and answers the recorded code: NO_MORE_FDS when no
  // descriptor is left, else FILE_OPEN_FAILED on failure. Files are opened
  // close-on-exec. A mode starting with 'r' also detects a byte-order mark
  // and leaves the stream just behind it.
  ErrorCode open(const char* path, const char* mode);
  ErrorCode openForReading(const char* path) { return open(path, "rb"); }
  // With keepContents an existing file is kept ("r+b"), else created.
  ErrorCode openForWriting(const char* path, bool keepContents);
  ErrorCode openForAppend(const char* path) { return open(path, "ab"); }
  ErrorCode openForUpdate(const char* path) { return open(path, "r+b"); }
  // Up to 10 attempts, one second apart; the last result is answered.
  ErrorCode openForReadingRetry(const char* path);
  ErrorCode openForAppendRetry(const char* path);
  // Attach an open descriptor, which the stream then owns.
  ErrorCode attachForReading(int descriptor) { return attach(descriptor, "rb"); }
  ErrorCode attachForWriting(int descriptor) { return attach(descriptor, "wb"); }
  ErrorCode attachForUpdate(int descriptor) { return attach(descriptor, "r+b"); }
  // Clears the error, closes the file (FILE_CLOSE_FAILED on failure) for
  // every copy that shares it, and answers the recorded code. A standard
  // stream is only let go of, never closed.
  ErrorCode close();

  bool hasError() override { return error_ != OK; }
  bool eof() override;
  ErrorCode putc(char c) override;
  // At the end of the file c becomes 0xFF and EC_EOF is answered.
  ErrorCode getc(char& c) override;
  ErrorCode ungetc(char c) override;
  ErrorCode gets(char* buffer, int size) override;
  ErrorCode flush() override;
  ErrorCode getError(int* systemError) override;
  // Also clears the file's own error and end-of-file indicators.
  void clearError() override;
  unsigned read(void* buffer, unsigned length) override;
  unsigned write(const String& text) override;
  unsigned write(const void* data, unsigned length) override;

  // count items of size bytes; FILE_WRITE_FAILED / FILE_READ_FAILED unless
  // all of them went through.
  ErrorCode writeItems(const void* data, unsigned size, unsigned count);
  ErrorCode readItems(void* data, unsigned size, unsigned count);
  ErrorCode seek(std::int64_t offset, int whence);
  // INVALID_FILE, not recorded, and position 0 without a file.
  ErrorCode tell(std::int64_t& position);
  // Clears the error and goes back to the start.
  ErrorCode rewind();
  // Flushes, then answers the size of the open file; -1 on failure.
  std::int64_t getSize();
  int getFileDescriptor() const;
  // The path the stream was opened with; null when none.
  const char* getFileName() const { return fileName_.get(); }
  int getSystemError() const { return systemError_; }
  int getByteOrderMark() const { return byteOrderMark_; }
  // Records the code with the C library's current errno.
  void setError(ErrorCode code);

  // Text output in C-locale printf forms (bool as the digit 1 or 0); a failed
  // write records FILE_WRITE_FAILED.
  StdioStream& operator<<(bool value);
  StdioStream& operator<<(char value);
  StdioStream& operator<<(unsigned char value);
  StdioStream& operator<<(short value);
  StdioStream& operator<<(int value);
  StdioStream& operator<<(long value);
  StdioStream& operator<<(long long value);
  StdioStream& operator<<(unsigned short value);
  StdioStream& operator<<(unsigned int value);
  StdioStream& operator<<(unsigned long value);
  StdioStream& operator<<(unsigned long long value);
  StdioStream& operator<<(double value);
  StdioStream& operator<<(long double value);
  StdioStream& operator<<(const char* text);
  StdioStream& operator<<(const void* pointer);
  StdioStream& operator<<(Manipulator manipulator) { return manipulator(*this); }

  // Text input of one value each, skipping leading whitespace; when no value
  // could be read FILE_READ_FAILED is recorded. A bool is true only for the
  // digit 1.
  StdioStream& operator>>(void*& pointer);
  StdioStream& operator>>(bool& value);
  StdioStream& operator>>(short& value);
  StdioStream& operator>>(int& value);
  StdioStream& operator>>(long& value);
  StdioStream& operator>>(long long& value);
  StdioStream& operator>>(char& value);
  StdioStream& operator>>(unsigned short& value);
  StdioStream& operator>>(unsigned int& value);
  StdioStream& operator>>(unsigned long& value);
  StdioStream& operator>>(unsigned long long& value);
  StdioStream& operator>>(double& value);
  StdioStream& operator>>(long double& value);

 private:
  struct SharedFile;

  FILE* file() const;
  ErrorCode attach(int descriptor, const char* mode);
  ErrorCode adopt(FILE* file);
  void release();
  void detectByteOrderMark();
  ErrorCode fail(ErrorCode code);
  void writeText(const char* text, std::size_t length);
  template <typename T>
  StdioStream& writeNumber(T value);
  template <typename T>
  StdioStream& scanValue(const char* format, T& value);
  template <typename T>
  StdioStream& readFloating(T& value);

  std::shared_ptr<SharedFile> shared_;
  int standard_ = -1;  // the standard descriptor this stream writes through, or -1
  ErrorCode error_ = OK;
  int systemError_ = 0;
  bool commitOnFlush_ = false;
  int byteOrderMark_ = NO_MARK;
  std::unique_ptr<char[]> fileName_;
};

// The string's text up to its first NUL.
StdioStream& operator<<(StdioStream& stream, const String& text);

// Writes CR LF and flushes.
StdioStream& lineEnd(StdioStream& stream);
// Writes one NUL byte and flushes.
StdioStream& nulEnd(StdioStream& stream);
StdioStream& flushNow(StdioStream& stream);

// The process's standard streams, usable from the start of the process to its
// end.
extern StdioStream stdinStream;
extern StdioStream stdoutStream;
extern StdioStream stderrStream;

}  // namespace BRSearchUtil

#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

// An abstract byte stream: what every reader and writer of the library takes
// when it does not care where the bytes go (sockets, files, memory).
//
// Implementations record the code of their last failure together with the
// system's error number, and keep answering it until clearError; nothing
// throws. A stream object is used by one thread at a time.
class StreamInterface {
 public:
  virtual ~StreamInterface() = default;

  // True while an error code is recorded.
  virtual bool hasError() = 0;
  // True once the end of the input was reached.
  virtual bool eof() = 0;
  // Writes one byte.
  virtual ErrorCode putc(char c) = 0;
  // Reads one byte.
  virtual ErrorCode getc(char& c) = 0;
  // Pushes one byte back, so the next read answers it.
  virtual ErrorCode ungetc(char c) = 0;
  // Reads at most size - 1 bytes, up to and including a line feed, and
  // terminates the buffer with a NUL.
  virtual ErrorCode gets(char* buffer, int size) = 0;
  // Passes buffered bytes on.
  virtual ErrorCode flush() = 0;
  // The recorded code; the recorded system error number through the pointer
  // when it is not null.
  virtual ErrorCode getError(int* systemError) = 0;
  // Sets the recorded code and system error back to 0.
  virtual void clearError() = 0;
  // Reads up to length bytes and answers how many were read.
  virtual unsigned read(void* buffer, unsigned length) = 0;
  // Writes all bytes of the string (its length, NULs included).
  virtual unsigned write(const String& text) = 0;
  // Writes length bytes and answers how many were written.
  virtual unsigned write(const void* data, unsigned length) = 0;

 protected:
  StreamInterface() = default;
  StreamInterface(const StreamInterface&) = default;
  StreamInterface& operator=(const StreamInterface&) = default;
};

}  // namespace BRSearchUtil

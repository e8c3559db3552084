#pragma once

#include <cstddef>

namespace lingkit {

// The source of a document's bytes, implemented by the kit's caller. The kit
// calls read() from the thread that drives the language identifier, or, while
// an HTML document is extracted, from one helper thread at a time that the
// identifier waits for; calls never overlap. Whatever read() throws leaves the
// kit unchanged, at the call that was reading.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Places up to size bytes into buffer and answers their number; 0 at the end
  // of the document.
  virtual size_t read(char* buffer, size_t size) = 0;
};

}  // namespace lingkit

#pragma once

#include <cstddef>

#include "inxight-wrapper/src/inxight_status.h"
#include "platform/linguistics/ByteStream.h"

// How a session's document is read: places up to size bytes into buffer and
// answers their number, 0 at the end. A failure is reported by setting a
// non-zero code and a message in status.
using inxight_read_callback = unsigned (*)(void* context, char* buffer, unsigned size,
                                           inxight_status* status);

// The stream through which a generator reads its document: a read callback
// with its context, or nothing (then every read is the end). A failure that
// the callback reports is thrown as qxapi_exception, which the kit lets pass
// and the wrapper's entry point turns back into the same status. Used by the
// thread that drives its generator.
class token_source_byte_stream : public lingkit::ByteStream {
 public:
  void attach(inxight_read_callback callback, void* context) noexcept {
    callback_ = callback;
    context_ = context;
  }
  bool attached() const noexcept { return callback_ != nullptr && context_ != nullptr; }

  size_t read(char* buffer, size_t size) override;

 private:
  inxight_read_callback callback_ = nullptr;
  void* context_ = nullptr;
  inxight_status status_;
};

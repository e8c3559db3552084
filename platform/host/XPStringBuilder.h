#pragma once

#include <cstdint>

#include "platform/host/FrameworkString.h"

namespace com::brindle::bedrock::util {

// A growing UTF-16 text that callers hand in to be filled. A plain value, used
// from one thread at a time.
class XPStringBuilder {
 public:
  XPStringBuilder() = default;
  explicit XPStringBuilder(const FrameworkString& text) { Append(text); }

  // Appends the text; the null string appends nothing.
  XPStringBuilder& Append(const FrameworkString& text);
  // Cuts the text to `length` UTF-16 units, or pads it with NUL units up to it;
  // a negative length throws XPIllegalArgumentException.
  void SetLength(std::int32_t length);
  std::int32_t GetLength() const { return static_cast<std::int32_t>(text_.size()); }
  FrameworkString ToString() const { return FrameworkString(text_); }

 private:
  std::u16string text_;
};

}  // namespace com::brindle::bedrock::util

/*
 * Appends to and resizes the builder's UTF-16 text.
 */
#include "platform/host/XPStringBuilder.h"

#include "platform/host/XPException.h"

namespace com::brindle::bedrock::util {

XPStringBuilder& XPStringBuilder::Append(const FrameworkString& text) {
  text_ += text.Utf16();
  return *this;
}

void XPStringBuilder::SetLength(std::int32_t length) {
  // Tested before the cast, which would turn -1 into a huge size_t.
  if (length < 0) throw XPIllegalArgumentException("Length cannot be negative.");
  text_.resize(static_cast<std::size_t>(length), u'\0');
}

}  // namespace com::brindle::bedrock::util

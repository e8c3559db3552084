#include "capi/base/CQXXMLWriter.h"

#include <string_view>

namespace {

std::string_view entityOf(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    default:
      return {};
  }
}

}  // namespace

BRSearchUtil::StreamInterface& CQXXMLWriter::write(BRSearchUtil::StreamInterface& stream) {
  const char* bytes = text;
  const unsigned length = text.getLength();
  unsigned runStart = 0;
  for (unsigned i = 0; i < length; ++i) {
    const std::string_view entity = entityOf(bytes[i]);
    if (entity.empty()) continue;
    if (i > runStart) stream.write(bytes + runStart, i - runStart);
    stream.write(entity.data(), static_cast<unsigned>(entity.size()));
    runStart = i + 1;
  }
  if (length > runStart) stream.write(bytes + runStart, length - runStart);
  return stream;
}

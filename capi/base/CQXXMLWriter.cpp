#include "capi/base/CQXXMLWriter.h"

#include <string_view>

namespace {

// The '>' of "]]>" is the one '>' that XML text may not hold as it stands.
std::string_view entityOf(const char* bytes, unsigned at) {
  switch (bytes[at]) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return at >= 2 && bytes[at - 1] == ']' && bytes[at - 2] == ']' ? "&gt;" : std::string_view();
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
    const std::string_view entity = entityOf(bytes, i);
    if (entity.empty()) continue;
    if (i > runStart) stream.write(bytes + runStart, i - runStart);
    stream.write(entity.data(), static_cast<unsigned>(entity.size()));
    runStart = i + 1;
  }
  if (length > runStart) stream.write(bytes + runStart, length - runStart);
  return stream;
}

#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "capi/core/response/CQXResponseParser.h"
#include "capi/query/IQXAnalysis.h"

namespace replyfixtures {

// An analysis that writes a fixed clause.
class FixedAnalysis : public IQXAnalysis {
 public:
  explicit FixedAnalysis(const char* text) : text(text) {}
  BRSearchUtil::String getAnalysisString() override { return text; }

 private:
  BRSearchUtil::String text;
};

// Feeds a reply as the request sender does, in blocks written into the
// parser's own buffer, and ends it with an empty final block. True when the
// whole reply parsed.
inline bool feed(CQXResponseParser& parser, const std::string& reply, std::size_t block = 1024) {
  for (std::size_t at = 0; at < reply.size(); at += block) {
    const std::size_t n = std::min(block, reply.size() - at);
    void* buffer = parser.getBuffer(static_cast<int>(n));
    std::memcpy(buffer, reply.data() + at, n);
    if (!parser.parseBuffer(static_cast<int>(n), false)) return false;
  }
  parser.getBuffer(1);
  return parser.parseBuffer(0, true) != 0;
}

}  // namespace replyfixtures

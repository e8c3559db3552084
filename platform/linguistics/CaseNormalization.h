#pragma once

#include <string>
#include <string_view>

namespace lingkit {

class Configuration;
class DocumentAnalysis;

// Lower-cased forms of an analysis' items, under the segment language's
// locale (full case mapping). Forms are made on demand into one reused
// buffer. Made per segment over its analysis, which must outlive it. One
// thread.
class CaseNormalization {
 public:
  CaseNormalization(const Configuration& configuration, const DocumentAnalysis& analysis);

  // The lower-cased text of an item; valid until the next call.
  std::u16string_view lower(size_t item);

 private:
  const DocumentAnalysis& analysis_;
  std::u16string lowered_;
};

}  // namespace lingkit

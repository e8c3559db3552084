#pragma once

#include "platform/linguistics/CaseNormalization.h"
#include "platform/linguistics/DocumentAnalysis.h"
#include "platform/linguistics/WordSegmentation.h"

namespace lingkit {

// The whole analysis of a segment in one object, for scripts written without
// spaces between words (Chinese, Japanese, Korean): dictionary-based word
// breaking, the items and their lower-cased forms. Serves as both the analysis
// and the normalization of a WordStemming. Made per segment; the segment must
// outlive it. One thread.
class Tokenization {
 public:
  Tokenization(const Configuration& configuration, const Segment& segment);
  Tokenization(const Tokenization&) = delete;
  Tokenization& operator=(const Tokenization&) = delete;

  const DocumentAnalysis& analysis() const noexcept { return analysis_; }
  CaseNormalization& normalization() noexcept { return normalization_; }

 private:
  WordSegmentation words_;
  DocumentAnalysis analysis_;
  CaseNormalization normalization_;
};

}  // namespace lingkit

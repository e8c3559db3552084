#pragma once

#include <vector>

#include "capi/query/CQXGroupingAnalysisImpl.h"

// Groups into clusters of features: " features  top n fields a,b" and the
// options that are set; maxfreq when above 0, backgroundProb when 0 or more,
// both in "%G" with a three-digit exponent. Building the string traces the
// number of groups at the detail level.
class CQXClusterAnalysis : public CQXGroupingAnalysisImpl {
 public:
  CQXClusterAnalysis(int numGroups, const std::vector<BRSearchUtil::String>& fields);

  BRSearchUtil::String getAnalysisString() override;

  void setBackgroundProb(float probability) { backgroundProb = probability; }
  void setMaxFreq(float frequency) { maxFreq = frequency; }

 private:
  float backgroundProb = -1.0f;
  float maxFreq = -1.0f;
};

#pragma once

#include <vector>

#include "capi/query/CQXGroupingAnalysisImpl.h"

// Groups by the values of fields: " ROLLUP " [" TOP " n] " FIELDS " a,b and
// the options that are set. The metric is written as it stands and may hold
// no control byte.
class CQXRollupAnalysis : public CQXGroupingAnalysisImpl {
 public:
  CQXRollupAnalysis(int numGroups, const std::vector<BRSearchUtil::String>& fields);
  explicit CQXRollupAnalysis(const std::vector<BRSearchUtil::String>& fields);

  BRSearchUtil::String getAnalysisString() override;

  void setMetric(const BRSearchUtil::String& newMetric);
  void setUseTermFrequency(bool use) { useTermFrequency = use; }
  void setUseIDFWeighting(bool use) { useIDFWeighting = use; }
  // false asks for raw weighting.
  void setNormalizeScore(bool normalize) { rawWeighting = !normalize; }

 protected:
  BRSearchUtil::String metric;
  bool useTermFrequency = false;
  bool useIDFWeighting = false;
  bool rawWeighting = false;
};

// A rollup that counts only, or all but, the given tokens:
// ... " INCLUDE (" x,y ") " or " EXCLUDE (" x,y ") ", with term frequencies.
// A restrict token may hold no parenthesis and no control byte; the
// constructors refuse others with EQXIllegalArgumentException.
class CQXRestrictedRollupAnalysis : public CQXRollupAnalysis {
 public:
  CQXRestrictedRollupAnalysis(int numGroups, const std::vector<BRSearchUtil::String>& fields,
                              const std::vector<BRSearchUtil::String>& restrictTokens,
                              bool doInclude);
  CQXRestrictedRollupAnalysis(const std::vector<BRSearchUtil::String>& fields,
                              const std::vector<BRSearchUtil::String>& restrictTokens,
                              bool doInclude);

  BRSearchUtil::String getAnalysisString() override;

 private:
  std::vector<BRSearchUtil::String> restrictTokens;
  bool doInclude;
};

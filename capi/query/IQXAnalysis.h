#pragma once

#include <cstdint>

#include "searchutil/base/String.h"

// An analysis that a query request asks of the server; it writes one clause
// of the query command. Two analyses that write the same string are the same
// analysis to a response, which keys its results by analysisHash and
// analysisEq.
class IQXAnalysis {
 public:
  virtual ~IQXAnalysis() = default;
  virtual BRSearchUtil::String getAnalysisString() = 0;

  // Hash and equality of the analysis strings, for the library's hash maps.
  struct analysisHash {
    std::uint32_t operator()(IQXAnalysis* analysis) const;
  };
  struct analysisEq {
    bool operator()(IQXAnalysis* left, IQXAnalysis* right) const;
  };
};

// An analysis that sorts the matching documents into groups. Setters that
// take a name for the command refuse an unsafe one with
// EQXIllegalArgumentException and then change nothing.
class IQXGroupingAnalysis : public IQXAnalysis {
 public:
  virtual void setNumGroups(int numGroups) = 0;
  virtual void setNumSamples(int numSamples) = 0;
  // true also forgets the number of samples.
  virtual void setUseAllData(bool useAllData) = 0;
  // Replaces the field list by the one name.
  virtual void setFieldName(const BRSearchUtil::String& fieldName) = 0;
  virtual void setStopwordList(const BRSearchUtil::String& stopwordList) = 0;
  virtual void setAllowSearchTokens(bool allow) = 0;
};

#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// An analysis that groups the results of a query request (rollup, restricted
// rollup, partition or cluster). Owned by whoever holds it; a request that it was
// added to keeps it alive.
class ISearchGroupingAnalysis : public virtual IDisposable {
 public:
  // Sets how many groups to report (taken as unsigned).
  virtual void SetNumGroups(int numGroups) = 0;
  // Sets how many results to sample (taken as unsigned).
  virtual void SetNumSamples(int numSamples) = 0;
  // Sets whether every result is analysed rather than a sample.
  virtual void SetUseAllData(bool useAllData) = 0;
  // Makes the analysis work on this one field.
  virtual void SetFieldName(const String& fieldName) = 0;
  // Sets the words that the analysis leaves out.
  virtual void SetStopwordList(const String& stopwordList) = 0;
  // Sets whether the query's own words may name groups.
  virtual void SetAllowSearchTokens(bool allowSearchTokens) = 0;
  // The analysis as the text that is sent to the server.
  virtual String GetAnalysisString() = 0;
};

}  // namespace com::brindle::basalt::search

#pragma once

#include <vector>

#include "capi/query/CQXGroupingAnalysisImpl.h"

// Groups into trained categories: " categories  top n fields a,b" and the
// options that are set.
class CQXPartitionAnalysis : public CQXGroupingAnalysisImpl {
 public:
  CQXPartitionAnalysis(int numGroups, const std::vector<BRSearchUtil::String>& fields);

  BRSearchUtil::String getAnalysisString() override;
};

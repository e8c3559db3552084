#pragma once

#include <vector>

#include "proxies/PQXGroupingAnalysis.h"

namespace com::brindle::basalt::impl::search {

// A cluster analysis: the results grouped by the likeness of their fields.
// A refused field name throws XPIllegalArgumentException, a null one
// XPNullPointerException. The two tuning setters do nothing once disposed.
class PQXClusterAnalysis final : public PQXGroupingAnalysis {
 public:
  PQXClusterAnalysis(const std::vector<basalt::search::String>& fields, int numGroups);
  void SetBackgroundProb(float backgroundProb);
  void SetMaxFrequency(float maxFrequency);
};

}  // namespace com::brindle::basalt::impl::search

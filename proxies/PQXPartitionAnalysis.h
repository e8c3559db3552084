#pragma once

#include <vector>

#include "proxies/PQXGroupingAnalysis.h"

namespace com::brindle::basalt::impl::search {

// A partition: the results grouped by the values of their fields. A refused
// field name throws XPIllegalArgumentException, a null one
// XPNullPointerException.
class PQXPartitionAnalysis final : public PQXGroupingAnalysis {
 public:
  PQXPartitionAnalysis(const std::vector<basalt::search::String>& fields, int numGroups);
  PQXPartitionAnalysis(const basalt::search::String& field, int numGroups);
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <vector>

#include "proxies/PQXGroupingAnalysis.h"

namespace com::brindle::basalt::impl::search {

// A rollup: the most telling terms of the results' fields become the
// groups. Without the flags: no term frequency, normalised scores, no IDF
// weighting and the server's metric. A refused field name throws
// XPIllegalArgumentException, a null one XPNullPointerException.
class PQXRollupAnalysis final : public PQXGroupingAnalysis {
 public:
  PQXRollupAnalysis(const std::vector<basalt::search::String>& fields, int numGroups,
                    bool useTermFrequency, bool normalizeScore, bool useIDFWeighting,
                    const basalt::search::String& metric);
  PQXRollupAnalysis(const basalt::search::String& field, int numGroups, bool useTermFrequency,
                    bool normalizeScore, bool useIDFWeighting,
                    const basalt::search::String& metric);
  PQXRollupAnalysis(const std::vector<basalt::search::String>& fields, int numGroups);
  PQXRollupAnalysis(const basalt::search::String& field, int numGroups);
};

}  // namespace com::brindle::basalt::impl::search

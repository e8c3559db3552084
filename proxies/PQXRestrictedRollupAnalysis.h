#pragma once

#include <vector>

#include "proxies/PQXGroupingAnalysis.h"

namespace com::brindle::basalt::impl::search {

// A rollup over only (doInclude) or all but (otherwise) the given tokens.
// Without the flags: normalised scores and no IDF weighting. Refused names
// throw XPIllegalArgumentException, null ones XPNullPointerException.
class PQXRestrictedRollupAnalysis final : public PQXGroupingAnalysis {
 public:
  PQXRestrictedRollupAnalysis(const std::vector<basalt::search::String>& fields, int numGroups,
                              const std::vector<basalt::search::String>& restrictTokens,
                              bool doInclude, bool normalizeScore, bool useIDFWeighting);
  PQXRestrictedRollupAnalysis(const basalt::search::String& field, int numGroups,
                              const std::vector<basalt::search::String>& restrictTokens,
                              bool doInclude, bool normalizeScore, bool useIDFWeighting);
  PQXRestrictedRollupAnalysis(const std::vector<basalt::search::String>& fields, int numGroups,
                              const std::vector<basalt::search::String>& restrictTokens,
                              bool doInclude);
  PQXRestrictedRollupAnalysis(const basalt::search::String& field, int numGroups,
                              const std::vector<basalt::search::String>& restrictTokens,
                              bool doInclude);
};

}  // namespace com::brindle::basalt::impl::search

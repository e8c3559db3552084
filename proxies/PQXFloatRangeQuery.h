#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// A range of float values of a numeric field. A refused field name throws
// XPIllegalArgumentException.
class PQXFloatRangeQuery final : public PQXBaseQuery {
 public:
  // Both bounds.
  PQXFloatRangeQuery(const basalt::search::String& fieldName, float lowerBound,
                     bool lowerBoundExclusive, float upperBound, bool upperBoundExclusive);
  // One bound: values above it when greaterThan, else below it; the bound
  // itself when orEqualTo.
  PQXFloatRangeQuery(const basalt::search::String& fieldName, float bound, bool greaterThan,
                     bool orEqualTo);
};

}  // namespace com::brindle::basalt::impl::search

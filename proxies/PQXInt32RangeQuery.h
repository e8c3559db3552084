#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// A range of int values of a numeric field. A refused field name throws
// XPIllegalArgumentException.
class PQXInt32RangeQuery final : public PQXBaseQuery {
 public:
  // Both bounds.
  PQXInt32RangeQuery(const basalt::search::String& fieldName, int lowerBound,
                     bool lowerBoundExclusive, int upperBound, bool upperBoundExclusive);
  // One bound: values above it when greaterThan, else below it; the bound
  // itself when orEqualTo.
  PQXInt32RangeQuery(const basalt::search::String& fieldName, int bound, bool greaterThan,
                     bool orEqualTo);
};

}  // namespace com::brindle::basalt::impl::search

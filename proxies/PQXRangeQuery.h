#pragma once

#include <cstdint>

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// A range of float or int values of a numeric field. A refused field name
// throws XPIllegalArgumentException.
template <typename Value>
class PQXRangeQuery final : public PQXBaseQuery {
 public:
  // Both bounds.
  PQXRangeQuery(const basalt::search::String& fieldName, Value lowerBound, bool lowerBoundExclusive,
                Value upperBound, bool upperBoundExclusive);
  // One bound: values above it when greaterThan, else below it; the bound
  // itself when orEqualTo.
  PQXRangeQuery(const basalt::search::String& fieldName, Value bound, bool greaterThan,
                bool orEqualTo);
};

using PQXFloatRangeQuery = PQXRangeQuery<float>;
using PQXInt32RangeQuery = PQXRangeQuery<std::int32_t>;

}  // namespace com::brindle::basalt::impl::search

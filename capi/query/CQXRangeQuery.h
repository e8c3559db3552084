#pragma once

#include <cstdint>

#include "capi/query/CQXBaseQuery.h"

// A numeric range over a field: RANGE field[low,high], "(" and ")" for
// exclusive bounds, an absent bound left out ("[" or "]" alone). Float bounds
// are written in "%.7E" with a three-digit exponent, int32 bounds in decimal.
// In English. Construction refuses, with EQXIllegalArgumentException, a field
// name that is not a single safe word.
template <typename Bound>
class CQXRangeQuery : public CQXBaseQuery {
 public:
  // Both bounds present.
  CQXRangeQuery(const BRSearchUtil::String& fieldName, Bound lowerBound, bool lowerBoundExclusive,
                Bound upperBound, bool upperBoundExclusive);
  // One bound: the lower one when isLowerBound, else the upper one.
  CQXRangeQuery(const BRSearchUtil::String& fieldName, Bound bound, bool boundExclusive,
                bool isLowerBound);

  BRSearchUtil::String getMainStatement() override;

 private:
  BRSearchUtil::String fieldName;
  Bound lowerBound;
  bool lowerBoundExclusive;
  bool lowerBoundPresent;
  Bound upperBound;
  bool upperBoundExclusive;
  bool upperBoundPresent;
};

extern template class CQXRangeQuery<float>;
extern template class CQXRangeQuery<int32_t>;

using CQXFloatRangeQuery = CQXRangeQuery<float>;
using CQXInt32RangeQuery = CQXRangeQuery<int32_t>;

#include "capi/query/CQXRangeQuery.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

namespace {

String boundText(float bound) { return String(bound, "%.7E"); }
String boundText(int32_t bound) { return String(static_cast<long>(bound)); }

}  // namespace

template <typename Bound>
CQXRangeQuery<Bound>::CQXRangeQuery(const String& fieldName, Bound lowerBound,
                                    bool lowerBoundExclusive, Bound upperBound,
                                    bool upperBoundExclusive)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE),
      fieldName(fieldName),
      lowerBound(lowerBound),
      lowerBoundExclusive(lowerBoundExclusive),
      lowerBoundPresent(true),
      upperBound(upperBound),
      upperBoundExclusive(upperBoundExclusive),
      upperBoundPresent(true) {
  CommandValue::check(fieldName, CommandValue::WORD, "Range field name");
}

template <typename Bound>
CQXRangeQuery<Bound>::CQXRangeQuery(const String& fieldName, Bound bound, bool boundExclusive,
                                    bool isLowerBound)
    : CQXRangeQuery(fieldName, bound, boundExclusive, bound, boundExclusive) {
  lowerBoundPresent = isLowerBound;
  upperBoundPresent = !isLowerBound;
}

template <typename Bound>
String CQXRangeQuery<Bound>::getMainStatement() {
  String text = "RANGE " + fieldName;
  if (lowerBoundPresent) {
    text += lowerBoundExclusive ? "(" : "[";
    text += boundText(lowerBound);
  } else {
    text += "[";
  }
  text += ",";
  if (upperBoundPresent) {
    text += boundText(upperBound);
    text += upperBoundExclusive ? ")" : "]";
  } else {
    text += "]";
  }
  return text;
}

template class CQXRangeQuery<float>;
template class CQXRangeQuery<int32_t>;

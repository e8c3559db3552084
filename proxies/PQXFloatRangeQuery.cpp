/*
 * Offers two ways to build a native range query over float bounds, one with both ends and one with
 * a single end. Either way the factory fills a local holder, which the base proxy then takes over.
 */
#include "proxies/PQXFloatRangeQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXFloatRangeQuery::PQXFloatRangeQuery(const basalt::search::String& fieldName, float lowerBound,
                                       bool lowerBoundExclusive, float upperBound,
                                       bool upperBoundExclusive) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createRangeQuery(holder, ToQXString(fieldName), lowerBound, lowerBoundExclusive,
                                 upperBound, upperBoundExclusive);
    Own(std::move(holder));
  });
}

// The direction selects the factory call and orEqualTo is passed on unchanged: bound 2.5 with
// greaterThan true and orEqualTo false becomes createGreaterThanQuery(2.5, false), which leaves
// out 2.5 itself.
PQXFloatRangeQuery::PQXFloatRangeQuery(const basalt::search::String& fieldName, float bound,
                                       bool greaterThan, bool orEqualTo) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    if (greaterThan) {
      APIFactory::createGreaterThanQuery(holder, ToQXString(fieldName), bound, orEqualTo);
    } else {
      APIFactory::createLessThanQuery(holder, ToQXString(fieldName), bound, orEqualTo);
    }
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

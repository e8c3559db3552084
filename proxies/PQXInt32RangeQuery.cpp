/*
 * Offers two ways to build a native range query over int bounds, one with both ends and one with a
 * single end. The factory's result stays in a local holder until the base proxy takes it over.
 */
#include "proxies/PQXInt32RangeQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXInt32RangeQuery::PQXInt32RangeQuery(const basalt::search::String& fieldName, int lowerBound,
                                       bool lowerBoundExclusive, int upperBound,
                                       bool upperBoundExclusive) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createRangeQuery(holder, ToQXString(fieldName), lowerBound, lowerBoundExclusive,
                                 upperBound, upperBoundExclusive);
    Own(std::move(holder));
  });
}

// Only the direction is decided here: bound 10 with greaterThan false and orEqualTo true becomes
// createLessThanQuery(10, true), which covers values up to and including 10.
PQXInt32RangeQuery::PQXInt32RangeQuery(const basalt::search::String& fieldName, int bound,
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

/*
 * Builds native range queries over a numeric field and hands them to the base class through Own().
 */
#include "proxies/PQXRangeQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

template <typename Value>
PQXRangeQuery<Value>::PQXRangeQuery(const basalt::search::String& fieldName, Value lowerBound,
                                    bool lowerBoundExclusive, Value upperBound,
                                    bool upperBoundExclusive) {
  // The flags exclude their bound: 5, false, 9, true covers 5 up to but not including 9.
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createRangeQuery(holder, ToQXString(fieldName), lowerBound, lowerBoundExclusive,
                                 upperBound, upperBoundExclusive);
    Own(std::move(holder));
  });
}

template <typename Value>
PQXRangeQuery<Value>::PQXRangeQuery(const basalt::search::String& fieldName, Value bound,
                                    bool greaterThan, bool orEqualTo) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    // Here the flag includes the bound, the opposite sense of the flags above: bound 10 with
    // greaterThan false and orEqualTo true asks for values up to and including 10.
    if (greaterThan) {
      APIFactory::createGreaterThanQuery(holder, ToQXString(fieldName), bound, orEqualTo);
    } else {
      APIFactory::createLessThanQuery(holder, ToQXString(fieldName), bound, orEqualTo);
    }
    Own(std::move(holder));
  });
}

// The constructors are defined in this source file, so other sources can link only the value types
// instantiated here.
template class PQXRangeQuery<float>;
template class PQXRangeQuery<std::int32_t>;

}  // namespace com::brindle::basalt::impl::search

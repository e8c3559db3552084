/*
 * Has the factory build a native query from the field name, value and query language, then passes
 * it to the base class.
 */
#include "proxies/PQXEntireFieldQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXEntireFieldQuery::PQXEntireFieldQuery(const basalt::search::String& fieldName,
                                         const basalt::search::String& value,
                                         const basalt::search::String& queryLanguage) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createEntireFieldQuery(holder, ToQXString(fieldName), ToQXString(value),
                                       ToQXString(queryLanguage));
    // Reached only when the factory did not throw; ownership of the query leaves holder here.
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

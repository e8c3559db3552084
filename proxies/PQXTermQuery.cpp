#include "proxies/PQXTermQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXTermQuery::PQXTermQuery(const basalt::search::String& fieldName,
                           const basalt::search::String& value,
                           const basalt::search::String& queryLocale) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createTermQuery(holder, ToQXString(fieldName), ToQXString(value),
                                ToQXString(queryLocale));
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

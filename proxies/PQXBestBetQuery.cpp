/*
 * Has the factory fill a local holder with the native query and passes it to Own, so a failed text
 * conversion or a refusal by the factory leaves no half-built proxy.
 */
#include "proxies/PQXBestBetQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXBestBetQuery::PQXBestBetQuery(const basalt::search::String& input,
                                 const basalt::search::String& nameSpace) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createBestBetQuery(holder, ToQXString(input), ToQXString(nameSpace));
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

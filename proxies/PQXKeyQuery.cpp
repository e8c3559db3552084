#include "proxies/PQXKeyQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXKeyQuery::PQXKeyQuery(const basalt::search::String& id, const basalt::search::String& type,
                         const basalt::search::String& queryLanguage) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createKeyQuery(holder, ToQXString(id), ToQXString(type), ToQXString(queryLanguage));
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

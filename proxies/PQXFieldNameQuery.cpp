/*
 * Converts the field name, lets the factory build the native query and hands ownership to the base
 * proxy, all in one guarded block.
 */
#include "proxies/PQXFieldNameQuery.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXFieldNameQuery::PQXFieldNameQuery(const basalt::search::String& fieldName) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createFieldNameQuery(holder, ToQXString(fieldName));
    Own(std::move(holder));
  });
}

}  // namespace com::brindle::basalt::impl::search

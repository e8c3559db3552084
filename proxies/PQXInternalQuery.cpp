/*
 * Converts the prepared text and constructs the native query directly, without APIFactory, then
 * gives it to the base proxy within a guarded block.
 */
#include "proxies/PQXInternalQuery.h"

#include "capi/query/CQXInternalQuery.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search::searchinternal {

PQXInternalQuery::PQXInternalQuery(const basalt::search::String& rawQuery) {
  PQXGuarded([&] { Own(std::make_unique<CQXInternalQuery>(ToQXString(rawQuery))); });
}

PQXInternalQuery::~PQXInternalQuery() = default;

}  // namespace com::brindle::basalt::impl::search::searchinternal

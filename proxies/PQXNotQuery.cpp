#include "proxies/PQXNotQuery.h"

#include "capi/query/CQXNotQuery.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXQueryWrapper.h"

namespace com::brindle::basalt::impl::search {

PQXNotQuery::PQXNotQuery(const std::shared_ptr<basalt::search::ISearchQuery>& query) {
  auto inner = PQXArgumentAs<PQXBaseQuery>(
      query, "Attempt to create a NOT query as a wrapper around a null query.");
  child_ = query;
  PQXGuarded([&] { OwnWrapper<CQXNotQuery>(*inner); });
}

void PQXNotQuery::Free() {
  PQXBaseQuery::Free();
  child_.reset();
}

}  // namespace com::brindle::basalt::impl::search

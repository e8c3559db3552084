#include "proxies/PQXModifiedQuery.h"

#include "capi/query/CQXModifiedQuery.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXQueryWrapper.h"

namespace com::brindle::basalt::impl::search {

PQXModifiedQuery::PQXModifiedQuery(const std::shared_ptr<basalt::search::ISearchQuery>& query,
                                   ModifiedQueryType queryType) {
  auto inner = PQXArgumentAs<PQXBaseQuery>(
      query, "Attempt to create a modified query as a wrapper around a null query.");
  child_ = query;
  PQXGuarded([&] {
    OwnWrapper<CQXModifiedQuery>(*inner, static_cast<CQXBaseQuery::QXModifiedQueryType>(queryType));
  });
}

void PQXModifiedQuery::Free() {
  PQXBaseQuery::Free();
  child_.reset();
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXProfileQuery.h"

#include "capi/APIFactory.h"
#include "capi/query/IQXProfileQuery.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"

namespace com::brindle::basalt::impl::search {

PQXProfileQuery::PQXProfileQuery() {
  PQXGuarded([&] {
    std::unique_ptr<IQXProfileQuery> holder;
    APIFactory::createProfileQuery(holder);
    OwnComposite(std::move(holder));
  });
}

int PQXProfileQuery::GetTagCount() {
  auto profile = PQXNarrowPeer<IQXProfileQuery>(peer_.Get());
  return PQXGuarded([&] { return profile->getTagCount(); });
}

}  // namespace com::brindle::basalt::impl::search

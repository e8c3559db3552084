#include "proxies/PQXTaggedOrQuery.h"

#include "capi/APIFactory.h"
#include "capi/query/CQXTaggedOrQuery.h"
#include "platform/host/XPException.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXTaggedOrQuery::PQXTaggedOrQuery() {
  PQXGuarded([&] {
    std::unique_ptr<CQXTaggedOrQuery> holder;
    APIFactory::createTaggedOrQuery(holder);
    OwnComposite(std::move(holder));
  });
}

void PQXTaggedOrQuery::AddClause(const std::shared_ptr<basalt::search::ISearchQuery>& clause,
                                 const basalt::search::String& tag) {
  PQXGuarded([&] {
    if (!clause) {
      throw bedrock::util::XPNullPointerException(
          "Attempt to add a null query as a clause of a TaggedOrQuery.");
    }
    CheckNotSelf(clause.get());
    const auto qxTag = ToQXString(tag);
    auto query = CheckedClause(clause);
    auto tagged = PQXNarrowPeer<CQXTaggedOrQuery>(peer_.Get());
    tagged->addClause(&*query->Peer().Get(), qxTag);
    KeepClause(std::move(query));
  });
}

}  // namespace com::brindle::basalt::impl::search

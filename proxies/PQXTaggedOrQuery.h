#pragma once

#include "platform/host/ISearchTaggedOrQuery.h"
#include "proxies/PQXBooleanQuery.h"

namespace com::brindle::basalt::impl::search {

// An OR whose clauses carry tags of the caller's choice, which the server
// reports back for the documents each clause matched. A tag must be one safe
// word (else XPIllegalArgumentException). Clauses as for PQXBooleanQuery.
class PQXTaggedOrQuery final : public PQXBooleanQuery,
                               public virtual basalt::search::ISearchTaggedOrQuery {
 public:
  PQXTaggedOrQuery();

  using PQXBooleanQuery::AddClause;
  void AddClause(const std::shared_ptr<basalt::search::ISearchQuery>& clause,
                 const basalt::search::String& tag) override;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include "platform/host/ISearchBooleanQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// An OR of clauses that each carry a tag of the caller's choice.
class ISearchTaggedOrQuery : public virtual ISearchBooleanQuery {
 public:
  using ISearchBooleanQuery::AddClause;
  // Adds a clause with its tag; the query itself cannot be one.
  virtual void AddClause(const std::shared_ptr<ISearchQuery>& clause, const String& tag) = 0;
};

}  // namespace com::brindle::basalt::search

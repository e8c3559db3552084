#pragma once

#include "platform/host/ISearchQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// An AND or OR of clauses. It keeps each clause alive for as long as it lives.
class ISearchBooleanQuery : public virtual ISearchQuery {
 public:
  // Adds a clause; the query itself cannot be one.
  virtual void AddClause(const std::shared_ptr<ISearchQuery>& clause) = 0;
};

}  // namespace com::brindle::basalt::search

#pragma once

#include "platform/host/ISearchBooleanQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// An OR of clauses, each tagged with its number, for matching existing documents
// against many queries at once.
class ISearchProfileQuery : public virtual ISearchBooleanQuery {
 public:
  // The number of tags given out so far, one per clause.
  virtual int GetTagCount() = 0;
};

}  // namespace com::brindle::basalt::search

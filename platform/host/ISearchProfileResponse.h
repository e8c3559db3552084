#pragma once

#include "platform/host/ISearchQueryResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Which clauses of a profile query matched which documents.
class ISearchProfileResponse : public virtual IDisposable {
 public:
  // The number of matches.
  virtual int GetTotal() = 0;
  // True when the clause `queryNum` matched the document of this id and type.
  virtual bool MatchedQuery(const String& id, const String& type, int queryNum) = 0;
  // The query response behind it; it stays usable after this response is released.
  virtual std::shared_ptr<ISearchQueryResponse> GetQueryResponse() = 0;
};

}  // namespace com::brindle::basalt::search

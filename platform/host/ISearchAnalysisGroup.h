#pragma once

#include "platform/host/ISearchQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// One group that an analysis found in a query response. A view into the
// response: it is valid while the response is.
class ISearchAnalysisGroup : public virtual IDisposable {
 public:
  // The group's id within its analysis.
  virtual int GetId() = 0;
  // The group's total, as the server wrote it.
  virtual String GetTotal() = 0;
  // A new query for the documents of the group, owned by the caller.
  virtual std::shared_ptr<ISearchQuery> GetQuery() = 0;
  // The group's type.
  virtual String GetType() = 0;
  // The group's label.
  virtual String GetLabel() = 0;
};

}  // namespace com::brindle::basalt::search

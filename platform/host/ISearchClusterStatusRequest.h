#pragma once

#include "platform/host/ISearchClusterStatusResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks for a report on the whole cluster over a connection; each Execute() sends it again and
// returns a new response owned by the caller. Failures arrive as Delve exceptions.
class ISearchClusterStatusRequest : public virtual IDisposable {
 public:
  // Sends the request and returns the answer.
  virtual std::shared_ptr<ISearchClusterStatusResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

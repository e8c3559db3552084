#pragma once

#include "platform/host/ISearchSetNodeStatusResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks for a change of a node's state over a connection; each Execute() sends it again and returns
// a new response owned by the caller. Failures arrive as Delve exceptions.
class ISearchSetNodeStatusRequest : public virtual IDisposable {
 public:
  // Sends the request and returns the answer.
  virtual std::shared_ptr<ISearchSetNodeStatusResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

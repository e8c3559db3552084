#pragma once

#include "platform/host/ISearchStatusResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks for a node's report on itself over a connection; each Execute() sends it again and returns a
// new response owned by the caller. Failures arrive as Delve exceptions.
class ISearchStatusRequest : public virtual IDisposable {
 public:
  // Sends the request and returns the answer.
  virtual std::shared_ptr<ISearchStatusResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

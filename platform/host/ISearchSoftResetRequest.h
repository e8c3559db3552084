#pragma once

#include "platform/host/ISearchSoftResetResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks for a soft reset of a node over a connection; each Execute() sends it again and returns a
// new response owned by the caller. Failures arrive as Delve exceptions.
class ISearchSoftResetRequest : public virtual IDisposable {
 public:
  // Sends the request and returns the answer.
  virtual std::shared_ptr<ISearchSoftResetResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

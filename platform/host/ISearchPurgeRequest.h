#pragma once

#include "platform/host/ISearchPurgeResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks for the purge of deleted documents over a connection; each Execute() sends it again and
// returns a new response owned by the caller. Failures arrive as Delve exceptions.
class ISearchPurgeRequest : public virtual IDisposable {
 public:
  // Sends the request and returns the answer.
  virtual std::shared_ptr<ISearchPurgeResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

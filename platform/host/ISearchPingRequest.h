#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Checks that a node answers.
class ISearchPingRequest : public virtual IDisposable {
 public:
  // Returns when the node answered; throws DelveConnectException when none could be reached.
  virtual void Execute() = 0;
};

}  // namespace com::brindle::basalt::search

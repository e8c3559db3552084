#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The answer to a request to purge deleted documents.
class ISearchPurgeResponse : public virtual IDisposable {
 public:
  // True when the node did what was asked.
  virtual bool WasSuccessful() = 0;
  // The node's error text when it did not.
  virtual String ErrorMessage() = 0;
};

}  // namespace com::brindle::basalt::search

#pragma once

#include "platform/host/ISearchIndexResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Defines and deletes mapping documents over a connection; each operation
// returns a new response owned by the caller.
class ISearchMappingIndexRequest : public virtual IDisposable {
 public:
  // Defines the mappings of a mapping doc set.
  virtual std::shared_ptr<ISearchIndexResponse> Define(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Deletes the mappings of a mapping doc set.
  virtual std::shared_ptr<ISearchIndexResponse> Delete(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Sets how long each operation waits for its change to be searchable, in
  // seconds; negative: the service's searchable timeout.
  virtual void SetTimeToWaitUntilCompleted(int seconds) = 0;
  // How long each operation waits, in seconds.
  virtual int GetTimeToWaitUntilCompleted() = 0;
};

}  // namespace com::brindle::basalt::search

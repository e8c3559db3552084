#pragma once

#include "platform/host/ISearchCheckpointResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Creates, restores, commits and aborts checkpoints of the cluster over a
// connection. A failed create, restore or commit throws
// DelveCheckpointException; each operation returns a new response owned by the
// caller.
class ISearchCheckpointRequest : public virtual IDisposable {
 public:
  // Creates a checkpoint, read-only or not.
  virtual std::shared_ptr<ISearchCheckpointResponse> Create(bool readOnly) = 0;
  // Creates a checkpoint that is not read-only.
  virtual std::shared_ptr<ISearchCheckpointResponse> Create() = 0;
  // Restores the checkpoint of this name.
  virtual std::shared_ptr<ISearchCheckpointResponse> Restore(const String& path) = 0;
  // Restores the latest checkpoint.
  virtual std::shared_ptr<ISearchCheckpointResponse> Restore() = 0;
  // Commits the checkpoint in progress.
  virtual std::shared_ptr<ISearchCheckpointResponse> Commit() = 0;
  // Aborts the checkpoint operation in progress.
  virtual std::shared_ptr<ISearchCheckpointResponse> Abort() = 0;
  // Reports the state of the checkpoints.
  virtual std::shared_ptr<ISearchCheckpointResponse> Status() = 0;
};

}  // namespace com::brindle::basalt::search

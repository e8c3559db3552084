#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The state of the cluster's checkpoints after a checkpoint request.
class ISearchCheckpointResponse : public virtual IDisposable {
 public:
  // True while a checkpoint is being created.
  virtual bool CreateInProgress() = 0;
  // True while a checkpoint is being restored.
  virtual bool RestoreInProgress() = 0;
  // True while an operation is being aborted.
  virtual bool AbortInProgress() = 0;
  // True while a coordinated create runs.
  virtual bool CoordinateCreateInProgress() = 0;
  // True while a coordinated restore runs.
  virtual bool CoordinateRestoreInProgress() = 0;
  // True when the last checkpoint request succeeded.
  virtual bool LastRequestSuccess() = 0;
  // The number of creates that succeeded.
  virtual std::int64_t GetNumSuccessfulCreates() = 0;
  // The number of creates that failed.
  virtual std::int64_t GetNumUnsuccessfulCreates() = 0;
  // The number of restores that succeeded.
  virtual std::int64_t GetNumSuccessfulRestores() = 0;
  // The number of restores that failed.
  virtual std::int64_t GetNumUnsuccessfulRestores() = 0;
  // The number of coordinated creates that succeeded.
  virtual std::int64_t GetNumSuccessfulCoordinateCreates() = 0;
  // The number of coordinated creates that failed.
  virtual std::int64_t GetNumUnsuccessfulCoordinateCreates() = 0;
  // The number of coordinated restores that succeeded.
  virtual std::int64_t GetNumSuccessfulCoordinateRestores() = 0;
  // The number of coordinated restores that failed.
  virtual std::int64_t GetNumUnsuccessfulCoordinateRestores() = 0;
  // The node that coordinates the operation.
  virtual String GetCoordinator() = 0;
  // The nodes that take part in the operation.
  virtual std::vector<String> GetNodesInProcess() = 0;
  // How many bytes a node has copied so far.
  virtual std::int64_t GetNumBytesCopiedForNode(const String& name) = 0;
  // How many bytes a node has to copy in all.
  virtual std::int64_t GetNumBytesTotalForNode(const String& name) = 0;
};

}  // namespace com::brindle::basalt::search

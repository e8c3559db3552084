#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/ISearchNode.h"
#include "platform/host/ISearchTransactionID.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A report on the whole cluster. The nodes and ids it hands out are copies that
// stay valid after it is released.
class ISearchClusterStatusResponse : public virtual IDisposable {
 public:
  // The number of partitions.
  virtual int GetNumPartitions() = 0;
  // The number of nodes.
  virtual int GetNumNodes() = 0;
  // Every node, in the order of the reply.
  virtual std::vector<std::shared_ptr<ISearchNode>> GetNodeInfo() = 0;
  // The cluster's state for queries.
  virtual int GetClusterQueryState() = 0;
  // The cluster's state for indexing.
  virtual int GetClusterIndexState() = 0;
  // Each partition's state for queries.
  virtual std::vector<int> GetPartitionQueryStates() = 0;
  // Each partition's state for indexing.
  virtual std::vector<int> GetPartitionIndexStates() = 0;
  // True when the transaction can be searched in the whole cluster.
  virtual bool IsSearchable(const std::shared_ptr<ISearchTransactionID>& testTID) = 0;
  // The cluster's lexicon transaction id.
  virtual std::shared_ptr<ISearchTransactionID> GetClusterLexiconTID() = 0;
  // The cluster's doc-set transaction id.
  virtual std::shared_ptr<ISearchTransactionID> GetClusterDocsetTID() = 0;
  // The transaction id of the latest checkpoint.
  virtual std::shared_ptr<ISearchTransactionID> GetLatestCheckpointTID() = 0;
  // The disk space in use, in kilobytes.
  virtual std::int64_t GetKbytesUsed() = 0;
  // The free disk space, in kilobytes.
  virtual std::int64_t GetKbytesFree() = 0;
  // The cluster's home directory.
  virtual String GetClusterHome() = 0;
  // Where a named restore puts its files.
  virtual String GetNamedRestoreToPath() = 0;
  // The progress of a named restore.
  virtual String GetNamedRestoreProgress() = 0;
};

}  // namespace com::brindle::basalt::search

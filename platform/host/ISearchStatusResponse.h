#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A node's report on itself.
class ISearchStatusResponse : public virtual IDisposable {
 public:
  // The node's installation directory.
  virtual String GetInstallDirectory() = 0;
  // The node's working directory.
  virtual String GetCurrentDirectory() = 0;
  // The node's index directory.
  virtual String GetIndexDirectory() = 0;
  // The node's process id.
  virtual String GetProcessID() = 0;
  // The number of documents, live and dead.
  virtual std::int64_t GetNumTotalDocuments() = 0;
  // The number of live documents.
  virtual std::int64_t GetNumLiveDocuments() = 0;
  // The number of deleted documents not yet purged.
  virtual std::int64_t GetNumDeadDocuments() = 0;
  // True when the node takes no changes.
  virtual bool GetReadOnlyFlag() = 0;
  // The number of static archives.
  virtual std::int64_t GetNumStaticArchives() = 0;
  // The number of dynamic archives.
  virtual std::int64_t GetNumDynamicArchives() = 0;
  // The number of static-dynamic merges.
  virtual std::int64_t GetNumStaticDynamicMerges() = 0;
  // The number of staging-static merges.
  virtual std::int64_t GetNumStagingStaticMerges() = 0;
  // The number of static-static merges.
  virtual std::int64_t GetNumStaticStaticMerges() = 0;
  // The number of static clean merges.
  virtual std::int64_t GetNumStaticCleanMerges() = 0;
  // The size of the doc set.
  virtual std::int64_t GetDocsetSize() = 0;
  // The machine's physical memory, in bytes.
  virtual std::int64_t GetTotalPhysicalMem() = 0;
  // The machine's free physical memory, in bytes.
  virtual std::int64_t GetAvailablePhysicalMem() = 0;
  // The size of the token cache.
  virtual std::int64_t GetTokenCacheSize() = 0;
  // The hits of the token cache.
  virtual std::int64_t GetTokenCacheHits() = 0;
  // The misses of the token cache.
  virtual std::int64_t GetTokenCacheMisses() = 0;
  // The size of the index cache.
  virtual std::int64_t GetIndexCacheSize() = 0;
  // The hits of the index cache.
  virtual std::int64_t GetIndexCacheHits() = 0;
  // The misses of the index cache.
  virtual std::int64_t GetIndexCacheMisses() = 0;
  // The size of the doc-set cache.
  virtual std::int64_t GetDocsetCacheSize() = 0;
  // The hits of the doc-set cache.
  virtual std::int64_t GetDocsetCacheHits() = 0;
  // The misses of the doc-set cache.
  virtual std::int64_t GetDocsetCacheMisses() = 0;
  // The node's version.
  virtual String GetVersion() = 0;
  // The number of open connections.
  virtual std::int64_t GetConnections() = 0;
  // How long the node has run.
  virtual String GetUptime() = 0;
  // The number of errors the node has seen.
  virtual int GetTotalErrors() = 0;
  // The texts of the node's recent errors.
  virtual std::vector<String> GetErrorMessages() = 0;
  // When each of those errors happened, in the same order.
  virtual std::vector<String> GetErrorTimestamps() = 0;
  // The node's name.
  virtual String GetNodeName() = 0;
  // The partition the node serves.
  virtual int GetPartitionID() = 0;
  // The node's state.
  virtual String GetNodeState() = 0;
};

}  // namespace com::brindle::basalt::search

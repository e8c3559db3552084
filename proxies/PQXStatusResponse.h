#pragma once

#include "capi/core/response/CQXStatusResponse.h"
#include "platform/host/ISearchStatusResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// A node's report on itself; owns the native status response. The counts are
// the node's own ints and keep their sign (one whose attribute the reply
// lacks reads -1); only the two memory sizes are unsigned.
class PQXStatusResponse : public PQXOwnedResponse<IQXStatusResponse>,
                          public basalt::search::ISearchStatusResponse {
 public:
  using String = basalt::search::String;

  explicit PQXStatusResponse(std::unique_ptr<IQXStatusResponse> response)
      : PQXOwnedResponse(std::move(response)) {}

  String GetInstallDirectory() override;
  String GetCurrentDirectory() override;
  String GetIndexDirectory() override;
  String GetProcessID() override;
  std::int64_t GetNumTotalDocuments() override;
  std::int64_t GetNumLiveDocuments() override;
  std::int64_t GetNumDeadDocuments() override;
  bool GetReadOnlyFlag() override;
  std::int64_t GetNumStaticArchives() override;
  std::int64_t GetNumDynamicArchives() override;
  std::int64_t GetNumStaticDynamicMerges() override;
  std::int64_t GetNumStagingStaticMerges() override;
  std::int64_t GetNumStaticStaticMerges() override;
  std::int64_t GetNumStaticCleanMerges() override;
  std::int64_t GetDocsetSize() override;
  std::int64_t GetTotalPhysicalMem() override;
  std::int64_t GetAvailablePhysicalMem() override;
  std::int64_t GetTokenCacheSize() override;
  std::int64_t GetTokenCacheHits() override;
  std::int64_t GetTokenCacheMisses() override;
  std::int64_t GetIndexCacheSize() override;
  std::int64_t GetIndexCacheHits() override;
  std::int64_t GetIndexCacheMisses() override;
  std::int64_t GetDocsetCacheSize() override;
  std::int64_t GetDocsetCacheHits() override;
  std::int64_t GetDocsetCacheMisses() override;
  String GetVersion() override;
  std::int64_t GetConnections() override;
  String GetUptime() override;
  int GetTotalErrors() override;
  std::vector<String> GetErrorMessages() override;
  std::vector<String> GetErrorTimestamps() override;
  String GetNodeName() override;
  int GetPartitionID() override;
  String GetNodeState() override;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include "capi/core/response/CQXClusterStatusResponse.h"
#include "platform/host/ISearchClusterStatusResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// A report on the whole cluster; owns the native cluster status response.
// Its nodes and transaction ids are copies that outlive it.
class PQXClusterStatusResponse : public PQXOwnedResponse<IQXClusterStatusResponse>,
                                 public basalt::search::ISearchClusterStatusResponse {
 public:
  using String = basalt::search::String;
  using TransactionID = std::shared_ptr<basalt::search::ISearchTransactionID>;

  explicit PQXClusterStatusResponse(std::unique_ptr<IQXClusterStatusResponse> response)
      : PQXOwnedResponse(std::move(response)) {}

  int GetNumPartitions() override;
  int GetNumNodes() override;
  std::vector<std::shared_ptr<basalt::search::ISearchNode>> GetNodeInfo() override;
  int GetClusterQueryState() override;
  int GetClusterIndexState() override;
  std::vector<int> GetPartitionQueryStates() override;
  std::vector<int> GetPartitionIndexStates() override;
  // A null id, or one of another kind, throws before the response is read.
  bool IsSearchable(const TransactionID& testTID) override;
  TransactionID GetClusterLexiconTID() override;
  TransactionID GetClusterDocsetTID() override;
  TransactionID GetLatestCheckpointTID() override;
  std::int64_t GetKbytesUsed() override;
  std::int64_t GetKbytesFree() override;
  String GetClusterHome() override;
  String GetNamedRestoreToPath() override;
  String GetNamedRestoreProgress() override;

 private:
  TransactionID Copy(const BRSearchUtil::IndexRecordID& (IQXClusterStatusResponse::*get)()
                         const) const;
};

}  // namespace com::brindle::basalt::impl::search

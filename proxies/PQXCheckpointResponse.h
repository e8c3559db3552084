#pragma once

#include "capi/core/response/CQXCheckpointResponse.h"
#include "platform/host/ISearchCheckpointResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// The state of the cluster's checkpoints; owns the native checkpoint
// response. Its getters read the response directly: a native failure leaves
// them untranslated, and Dispose() takes no lock. After Dispose() every
// getter throws XPNullPointerException.
class PQXCheckpointResponse : public PQXOwnedResponse<IQXCheckpointResponse>,
                              public basalt::search::ISearchCheckpointResponse {
 public:
  using String = basalt::search::String;

  explicit PQXCheckpointResponse(std::unique_ptr<IQXCheckpointResponse> response)
      : PQXOwnedResponse(std::move(response), FreeLock::None) {}

  bool CreateInProgress() override { return peer_->createInProgress(); }
  bool RestoreInProgress() override { return peer_->restoreInProgress(); }
  bool AbortInProgress() override { return peer_->abortInProgress(); }
  bool CoordinateCreateInProgress() override { return peer_->coordinateCreateInProgress(); }
  bool CoordinateRestoreInProgress() override { return peer_->coordinateRestoreInProgress(); }
  bool LastRequestSuccess() override { return peer_->lastRequestSuccess(); }
  std::int64_t GetNumSuccessfulCreates() override;
  std::int64_t GetNumUnsuccessfulCreates() override;
  std::int64_t GetNumSuccessfulRestores() override;
  std::int64_t GetNumUnsuccessfulRestores() override;
  std::int64_t GetNumSuccessfulCoordinateCreates() override;
  std::int64_t GetNumUnsuccessfulCoordinateCreates() override;
  std::int64_t GetNumSuccessfulCoordinateRestores() override;
  std::int64_t GetNumUnsuccessfulCoordinateRestores() override;
  String GetCoordinator() override;
  std::vector<String> GetNodesInProcess() override;
  // A null name throws XPNullPointerException "Attempt to convert a null String".
  std::int64_t GetNumBytesCopiedForNode(const String& name) override;
  std::int64_t GetNumBytesTotalForNode(const String& name) override;

 private:
  std::int64_t Counter(int (IQXCheckpointResponse::*get)() const) const;
};

}  // namespace com::brindle::basalt::impl::search

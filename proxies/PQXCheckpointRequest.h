#pragma once

#include <memory>

#include "capi/core/request/CQXCheckpointRequest.h"
#include "platform/host/ISearchCheckpointRequest.h"
#include "proxies/PQXCheckpointResponse.h"
#include "proxies/PQXRequestPeer.h"

namespace com::brindle::basalt::impl::search {

// Creates, restores, commits and aborts checkpoints over a connection proxy,
// whose native connection it keeps alive. Create, Restore() and Commit()
// translate native failures, a checkpoint that the node reports as failed
// arriving as DelveCheckpointException; the constructor, Restore(path),
// Abort() and Status() let native failures through as they are. Dispose()
// takes no lock. Once the connection was disposed every operation throws
// XPNullPointerException. One thread at a time.
class PQXCheckpointRequest : public PQXProxy, public basalt::search::ISearchCheckpointRequest {
 public:
  using Response = std::shared_ptr<basalt::search::ISearchCheckpointResponse>;

  // A connection that is no PQXConnection, null included, throws XPException.
  explicit PQXCheckpointRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);

  Response Create(bool readOnly) override;
  Response Create() override { return Create(false); }
  // A null path throws XPNullPointerException "Attempt to convert a null String".
  Response Restore(const basalt::search::String& path) override;
  Response Restore() override;
  Response Commit() override;
  Response Abort() override;
  Response Status() override;

  // The native request, or null after Dispose() (or its connection's).
  IQXCheckpointRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  // Runs `operation` guarded, with the checkpoint failure in front of the table.
  template <class Operation>
  Response Checked(Operation operation);

  PQXPeer<IQXCheckpointRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

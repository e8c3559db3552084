#pragma once

#include <memory>

#include "capi/core/request/CQXAdminRequests.h"
#include "platform/host/ISearchClusterStatusRequest.h"
#include "platform/host/ISearchPingRequest.h"
#include "platform/host/ISearchPurgeRequest.h"
#include "platform/host/ISearchSetNodeStatusRequest.h"
#include "platform/host/ISearchSoftResetRequest.h"
#include "platform/host/ISearchStatusRequest.h"
#include "proxies/PQXAdminOutcomeResponses.h"
#include "proxies/PQXClusterStatusResponse.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStatusResponse.h"

namespace com::brindle::basalt::impl::search {

// The administration requests of a node: status, cluster status, a change of
// node status, ping, purge and soft reset. Each owns its native request, made
// over a connection proxy whose native connection it keeps alive; once that
// connection was disposed, Execute() throws XPNullPointerException. Every
// Execute() sends the command again and returns a new response that the
// caller owns; native failures arrive as framework exceptions. Constructors
// throw XPNullPointerException for a null connection and
// XPIllegalArgumentException for one that is no PQXConnection. One thread at
// a time.
template <class Interface, class Native, class Response>
class PQXAdminRequestProxy : public PQXProxy, public Interface {
 public:
  // The native request, or null after Dispose() (or its connection's).
  Native* GetPeer() const { return peer_.GetPeer(); }

  std::shared_ptr<Response> Run() {
    return PQXGuarded([&] { return std::make_shared<Response>(peer_->execute()); });
  }

 protected:
  static constexpr const char* kCastMessage =
      "Unable to cast connection reference to PQXConnection.";

  PQXAdminRequestProxy(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                       const char* nullMessage,
                       void (*create)(std::unique_ptr<Native>&, IQXConnection&)) {
    auto connection =
        PQXRequestConnection(con, nullMessage, PQXCastFailure::IllegalArgument, kCastMessage);
    peer_ = PQXGuarded([&] { return PQXMakeRequestPeer<Native>(*connection, create); });
  }
  PQXAdminRequestProxy() = default;

  void Free() override { peer_.Free(); }

  PQXPeer<Native> peer_;
};

class PQXStatusRequest : public PQXAdminRequestProxy<basalt::search::ISearchStatusRequest,
                                                     IQXStatusRequest, PQXStatusResponse> {
 public:
  explicit PQXStatusRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  std::shared_ptr<basalt::search::ISearchStatusResponse> Execute() override { return Run(); }
};

class PQXClusterStatusRequest
    : public PQXAdminRequestProxy<basalt::search::ISearchClusterStatusRequest,
                                  IQXClusterStatusRequest, PQXClusterStatusResponse> {
 public:
  explicit PQXClusterStatusRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  std::shared_ptr<basalt::search::ISearchClusterStatusResponse> Execute() override { return Run(); }
};

// State and durability are words of the command: a null one throws
// XPNullPointerException, one with blanks or quotes XPIllegalArgumentException.
class PQXSetNodeStatusRequest
    : public PQXAdminRequestProxy<basalt::search::ISearchSetNodeStatusRequest,
                                  IQXSetNodeStatusRequest, PQXSetNodeStatusResponse> {
 public:
  PQXSetNodeStatusRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                          const basalt::search::String& state,
                          const basalt::search::String& durability);
  std::shared_ptr<basalt::search::ISearchSetNodeStatusResponse> Execute() override { return Run(); }
};

// Execute() returns once the node answered.
class PQXPingRequest
    : public PQXAdminRequestProxy<basalt::search::ISearchPingRequest, IQXPingRequest, void> {
 public:
  explicit PQXPingRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  void Execute() override;
};

class PQXPurgeRequest : public PQXAdminRequestProxy<basalt::search::ISearchPurgeRequest,
                                                    IQXPurgeRequest, PQXPurgeResponse> {
 public:
  explicit PQXPurgeRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  std::shared_ptr<basalt::search::ISearchPurgeResponse> Execute() override { return Run(); }
};

class PQXSoftResetRequest : public PQXAdminRequestProxy<basalt::search::ISearchSoftResetRequest,
                                                        IQXSoftResetRequest, PQXSoftResetResponse> {
 public:
  explicit PQXSoftResetRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  std::shared_ptr<basalt::search::ISearchSoftResetResponse> Execute() override { return Run(); }
};

}  // namespace com::brindle::basalt::impl::search

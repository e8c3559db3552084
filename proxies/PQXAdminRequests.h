#pragma once

#include <memory>

#include "capi/core/request/CQXAdminRequests.h"
#include "platform/host/ISearchClusterStatusRequest.h"
#include "platform/host/ISearchPingRequest.h"
#include "platform/host/ISearchSetNodeStatusRequest.h"
#include "platform/host/ISearchStatusRequest.h"
#include "proxies/PQXAdminOutcomeResponses.h"
#include "proxies/PQXAdminRequestProxy.h"
#include "proxies/PQXClusterStatusResponse.h"
#include "proxies/PQXStatusResponse.h"

namespace com::brindle::basalt::impl::search {

// The administration requests that the service creates: status, cluster
// status, a change of node status and ping (see PQXAdminRequestProxy.h).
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

}  // namespace com::brindle::basalt::impl::search

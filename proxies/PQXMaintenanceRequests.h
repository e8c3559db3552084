#pragma once

#include <memory>

#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchPurgeRequest.h"
#include "platform/host/ISearchSoftResetRequest.h"
#include "proxies/Export.h"
#include "proxies/PQXAdminRequestProxy.h"

class IQXPurgeRequest;
class IQXSoftResetRequest;

namespace com::brindle::basalt::impl::search {

class PQXPurgeResponse;
class PQXSoftResetResponse;

// The two administration requests that a host builds itself, over a
// connection of the search client: a purge and a soft reset of the node
// behind it. Each Execute() sends the command and answers whether the node
// did it; see PQXAdminRequestProxy.h for what they share.
class BASALTSEARCH_API PQXPurgeRequest
    : public PQXAdminRequestProxy<basalt::search::ISearchPurgeRequest, IQXPurgeRequest,
                                  PQXPurgeResponse> {
 public:
  explicit PQXPurgeRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  ~PQXPurgeRequest() override;
  std::shared_ptr<basalt::search::ISearchPurgeResponse> Execute() override;
};

class BASALTSEARCH_API PQXSoftResetRequest
    : public PQXAdminRequestProxy<basalt::search::ISearchSoftResetRequest, IQXSoftResetRequest,
                                  PQXSoftResetResponse> {
 public:
  explicit PQXSoftResetRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  ~PQXSoftResetRequest() override;
  std::shared_ptr<basalt::search::ISearchSoftResetResponse> Execute() override;
};

}  // namespace com::brindle::basalt::impl::search

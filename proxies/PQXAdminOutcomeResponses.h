#pragma once

#include "capi/core/response/CQXAdminResponses.h"
#include "platform/host/ISearchPurgeResponse.h"
#include "platform/host/ISearchSetNodeStatusResponse.h"
#include "platform/host/ISearchSoftResetResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// The answers to a change of node status, a purge and a soft reset: whether
// the node did it and its error text. Each owns its native response.
template <class Native, class Interface>
class PQXAdminOutcomeResponse : public PQXOwnedResponse<Native>, public Interface {
 public:
  explicit PQXAdminOutcomeResponse(std::unique_ptr<Native> response)
      : PQXOwnedResponse<Native>(std::move(response)) {}

  bool WasSuccessful() override { return this->Value(&Native::wasSuccessful); }
  basalt::search::String ErrorMessage() override { return this->Text(&Native::getErrorMessage); }
};

class PQXSetNodeStatusResponse
    : public PQXAdminOutcomeResponse<IQXSetNodeStatusResponse,
                                     basalt::search::ISearchSetNodeStatusResponse> {
 public:
  using PQXAdminOutcomeResponse::PQXAdminOutcomeResponse;
  // The state the node reports after the change.
  basalt::search::String State() override { return Text(&IQXSetNodeStatusResponse::getState); }
};

// Classes of their own, so that the requests' header can name them alone.
class PQXPurgeResponse final
    : public PQXAdminOutcomeResponse<IQXPurgeResponse, basalt::search::ISearchPurgeResponse> {
 public:
  using PQXAdminOutcomeResponse::PQXAdminOutcomeResponse;
};

class PQXSoftResetResponse final
    : public PQXAdminOutcomeResponse<IQXSoftResetResponse,
                                     basalt::search::ISearchSoftResetResponse> {
 public:
  using PQXAdminOutcomeResponse::PQXAdminOutcomeResponse;
};

}  // namespace com::brindle::basalt::impl::search

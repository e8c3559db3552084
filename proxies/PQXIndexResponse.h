#pragma once

#include "capi/core/response/CQXIndexResponse.h"
#include "platform/host/ISearchIndexResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// What an index or mapping operation did on the server; owns the native
// index response. A conversion failure may carry no response: the proxy then
// has none, and its getters throw XPNullPointerException as after Dispose().
class PQXIndexResponse : public PQXOwnedResponse<IQXIndexResponse>,
                         public basalt::search::ISearchIndexResponse {
 public:
  explicit PQXIndexResponse(std::unique_ptr<IQXIndexResponse> response)
      : PQXOwnedResponse(std::move(response)) {}

  basalt::search::String GetRequestType() override {
    return Text(&IQXIndexResponse::getRequestType);
  }
  int GetNumDocuments() override { return Value(&IQXIndexResponse::getNumDocuments); }
  // A copy of the transaction id, valid on its own.
  std::shared_ptr<basalt::search::ISearchTransactionID> GetTransactionID() override;
  // A null or disposed connection throws XPNullPointerException, one of
  // another kind XPIllegalArgumentException.
  bool isSearchable(const std::shared_ptr<basalt::search::ISearchConnection>& connection,
                    int timeoutSeconds) override;
};

}  // namespace com::brindle::basalt::impl::search

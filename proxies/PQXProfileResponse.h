#pragma once

#include <memory>

#include "capi/core/response/CQXProfileResponse.h"
#include "platform/host/ISearchProfileResponse.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXQueryResponse;

// Which clauses of a profile query matched which documents. The native
// profile response hands its query response over to a query response proxy
// of its own, which outlives this one; this one reads that query response,
// so it depends on it: once the query response proxy was disposed, GetTotal()
// and MatchedQuery() throw XPNullPointerException. One thread at a time.
class PQXProfileResponse : public PQXProxy, public basalt::search::ISearchProfileResponse {
 public:
  explicit PQXProfileResponse(std::unique_ptr<IQXProfileResponse> response);
  ~PQXProfileResponse() override;

  int GetTotal() override;
  bool MatchedQuery(const basalt::search::String& id, const basalt::search::String& type,
                    int queryNum) override;
  std::shared_ptr<basalt::search::ISearchQueryResponse> GetQueryResponse() override;

  // The native response, or null after Dispose() (or the query response's).
  IQXProfileResponse* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  std::shared_ptr<PQXQueryResponse> queryResponse_;
  PQXPeer<IQXProfileResponse> peer_;
};

}  // namespace com::brindle::basalt::impl::search

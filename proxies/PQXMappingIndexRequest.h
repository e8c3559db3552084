#pragma once

#include <memory>

#include "capi/core/request/CQXMappingIndexRequest.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchMappingIndexRequest.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// Defines and deletes the mapping documents of a mapping doc set over a
// connection proxy, whose native connection it keeps alive; once that
// connection was disposed every operation throws XPNullPointerException.
// Each operation returns a new index response that the caller owns. Define
// turns a conversion failure into PQXConvertException. A doc set that is no
// mapping doc set throws XPIllegalArgumentException. One thread at a time.
class PQXMappingIndexRequest : public PQXProxy, public basalt::search::ISearchMappingIndexRequest {
 public:
  using DocSet = std::shared_ptr<basalt::search::ISearchDocSet>;
  using Response = std::shared_ptr<basalt::search::ISearchIndexResponse>;

  // A null connection throws XPNullPointerException, one that is no
  // PQXConnection XPIllegalArgumentException.
  explicit PQXMappingIndexRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);

  Response Define(const DocSet& docset) override;
  Response Delete(const DocSet& docset) override;
  void SetTimeToWaitUntilCompleted(int seconds) override;
  int GetTimeToWaitUntilCompleted() override;

  // The native request, or null after Dispose() (or its connection's).
  IQXMappingIndexRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  PQXPeer<IQXMappingIndexRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "capi/core/request/CQXMappingQueryRequest.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchMappingQueryRequest.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// Lists the server's mappings over a connection proxy, whose native
// connection it keeps alive; once that connection was disposed every
// operation throws XPNullPointerException. The settings apply to every later
// listing; each listing returns a new query response that the caller owns,
// whose doc set is a mapping doc set. One thread at a time.
class PQXMappingQueryRequest : public PQXProxy, public basalt::search::ISearchMappingQueryRequest {
 public:
  using String = basalt::search::String;
  using Response = std::shared_ptr<basalt::search::ISearchQueryResponse>;

  // A connection that is no PQXConnection, null included, throws XPException.
  explicit PQXMappingQueryRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);

  void SetResultLowerBound(int lowerBound) override;
  void SetResultUpperBound(int upperBound) override;
  void SetServerTimeout(int seconds) override;
  void SetCustomOnly() override;
  Response ListMappings(const String& mapping) override;
  Response ListMappings(const String& mapping, const String& input) override;
  Response ListMappings(const String& mapping, const String& input,
                        const String& nameSpace) override;
  Response ListMappings(const String& mapping, const String& input, const String& nameSpace,
                        const String& language) override;
  Response ListBestBetMappingsByTarget(const String& id, const String& type) override;
  Response ListBestBetMappingsByTarget(const String& id, const String& type,
                                       const String& nameSpace) override;
  Response ListBestBetMappingsByTarget(const String& id, const String& type,
                                       const String& nameSpace, const String& language) override;

  // The native request, or null after Dispose() (or its connection's).
  IQXMappingQueryRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  template <class List>
  Response Listing(List list);

  PQXPeer<IQXMappingQueryRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

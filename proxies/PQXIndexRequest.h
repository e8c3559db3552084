#pragma once

#include <memory>

#include "capi/core/request/CQXIndexRequest.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchIndexRequest.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// Adds, updates and deletes documents over a connection proxy, whose native
// connection it keeps alive; once that connection was disposed every
// operation throws XPNullPointerException. Each operation returns a new
// response that the caller owns. Adding and updating turn a conversion
// failure of some documents into PQXConvertException; elsewhere it arrives
// as DelveIOException. Doc-set and query arguments are checked first: null
// throws XPNullPointerException, another kind XPIllegalArgumentException.
// One thread at a time.
class PQXIndexRequest : public PQXProxy, public basalt::search::ISearchIndexRequest {
 public:
  using DocSet = std::shared_ptr<basalt::search::ISearchDocSet>;
  using Response = std::shared_ptr<basalt::search::ISearchIndexResponse>;

  // A null connection throws XPNullPointerException, one that is no
  // PQXConnection XPException.
  explicit PQXIndexRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);

  Response Add(const DocSet& docset) override;
  Response Update(const DocSet& docset) override;
  Response UpdateExisting(const DocSet& docset) override;
  Response UpdateAddAll(const DocSet& docset) override;
  Response Delete(const DocSet& docset) override;
  Response DeleteByQuery(const std::shared_ptr<basalt::search::ISearchQuery>& query) override;
  // The query must be a profile query: another kind throws
  // XPIllegalArgumentException before anything is sent.
  std::shared_ptr<basalt::search::ISearchProfileResponse> ProfileExisting(
      const DocSet& docset,
      const std::shared_ptr<basalt::search::ISearchQuery>& profileQuery) override;
  void SetTimeToWaitUntilCompleted(int seconds) override;
  int GetTimeToWaitUntilCompleted() override;

  // The native request, or null after Dispose() (or its connection's).
  IQXIndexRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  using Change = std::unique_ptr<IQXIndexResponse> (IQXIndexRequest::*)(IQXDocSet&);
  Response Converting(const DocSet& docset, Change change);

  PQXPeer<IQXIndexRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

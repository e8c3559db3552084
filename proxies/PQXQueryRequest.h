#pragma once

#include <memory>

#include "capi/core/request/IQXQueryRequest.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchQuery.h"
#include "platform/host/ISearchQueryRequest.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// A query sent over a connection. Owns its native request, which points at
// the native connection, query and analyses of other proxies: the request's
// peer depends on all of them, so they stay alive as long as the request,
// and once any of them was disposed every call throws
// XPNullPointerException ("Peer cannot be null." from Execute). Each
// Execute() returns a new response that the caller owns. Native failures
// arrive as framework exceptions. One thread at a time.
class PQXQueryRequest : public PQXProxy, public basalt::search::ISearchQueryRequest {
 public:
  using String = basalt::search::String;

  // A null connection or query throws XPNullPointerException, one of another
  // kind XPIllegalArgumentException, a disposed one XPNullPointerException.
  PQXQueryRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                  const std::shared_ptr<basalt::search::ISearchQuery>& query);

  void AddResultField(const String& fieldName) override;
  void SetResultLowerBound(int lowerBound) override;
  void SetResultUpperBound(int upperBound) override;
  void SetMaxTermsPerField(int maxTerms) override;
  void ShowKWICs(int contextWindowSize) override;
  void ShowKWICs() override;
  void AddAnalysis(
      const std::shared_ptr<basalt::search::ISearchGroupingAnalysis>& analysis) override;
  void AddLogInfo(const String& key, const String& value) override;
  void ClearLogInfo() override;
  void SetServerTimeout(int seconds) override;
  void SetFieldAlias(const String& aliasName) override;
  void AddFieldAliasEntry(const String& name, float weight) override;
  void SetLexicographicalOrderBy(const String& field, const String& locale, int numTokens,
                                 bool ascending) override;
  std::shared_ptr<basalt::search::ISearchQueryResponse> Execute() override;

  // The native request, or null after Dispose() (or that of what it uses).
  IQXQueryRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  template <class Call>
  void Guarded(Call call);

  PQXPeer<IQXQueryRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

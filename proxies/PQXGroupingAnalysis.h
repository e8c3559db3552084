#pragma once

#include <memory>
#include <vector>

#include "capi/query/IQXAnalysis.h"
#include "platform/host/ISearchGroupingAnalysis.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// The framework's grouping analysis: owns one native analysis from
// construction to Dispose(). A request that it was added to depends on its
// peer, and so do the groups a response reports for it. After Dispose()
// every operation throws XPNullPointerException. One thread at a time.
class PQXGroupingAnalysis : public PQXProxy,
                            public virtual basalt::search::ISearchGroupingAnalysis {
 public:
  void SetNumGroups(int numGroups) override;
  void SetNumSamples(int numSamples) override;
  void SetUseAllData(bool useAllData) override;
  void SetFieldName(const basalt::search::String& fieldName) override;
  void SetStopwordList(const basalt::search::String& stopwordList) override;
  void SetAllowSearchTokens(bool allowSearchTokens) override;
  basalt::search::String GetAnalysisString() override;

  // The native analysis, or null once it was disposed.
  IQXGroupingAnalysis* GetPeer() const { return peer_.GetPeer(); }
  const PQXPeer<IQXGroupingAnalysis>& Peer() const { return peer_; }

 protected:
  PQXGroupingAnalysis() = default;  // the subclass installs the peer

  void Own(std::unique_ptr<IQXGroupingAnalysis> analysis);
  void Free() override;

  // The UTF-8 forms of the texts, in order; a null one throws
  // XPNullPointerException.
  static std::vector<BRSearchUtil::String> ToQXStrings(
      const std::vector<basalt::search::String>& texts);

  PQXPeer<IQXGroupingAnalysis> peer_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "capi/core/response/CQXAnalysisGroupImpl.h"
#include "platform/host/ISearchAnalysisGroup.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// The framework's view of one group that an analysis found. The group
// belongs to its query response, which the view keeps alive; once the
// response is disposed, every operation throws XPNullPointerException.
// Dispose() of the group itself changes nothing. The query that GetQuery
// makes is the caller's and independent of the response.
class PQXAnalysisGroup final : public PQXProxy,
                               public virtual basalt::search::ISearchAnalysisGroup {
 public:
  PQXAnalysisGroup(IQXAnalysisGroup* group, std::shared_ptr<const PQXLifeline> owner);

  int GetId() override;
  basalt::search::String GetTotal() override;
  std::shared_ptr<basalt::search::ISearchQuery> GetQuery() override;
  basalt::search::String GetType() override;
  basalt::search::String GetLabel() override;

  // The native group, or null once its response was disposed.
  const IQXAnalysisGroup* GetPeer() const { return peer_.GetPeer(); }
  const PQXPeer<IQXAnalysisGroup>& Peer() const { return peer_; }

 protected:
  void Free() override {}

 private:
  PQXPeer<IQXAnalysisGroup> peer_;
};

}  // namespace com::brindle::basalt::impl::search

/*
 * Presents one analysis group through framework types. Each getter reads the native group through
 * a non-owning peer and runs inside PQXGuarded, so a disposed response or a native failure
 * surfaces as a framework exception. Text results are converted to framework strings before they
 * leave.
 */
#include "proxies/PQXAnalysisGroup.h"

#include "capi/query/IQXQuery.h"
#include "proxies/PQXBaseQuery.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::String;

// View leaves deletion of the group to its response; the owner's lifeline is moved into the peer.
PQXAnalysisGroup::PQXAnalysisGroup(IQXAnalysisGroup* group,
                                   std::shared_ptr<const PQXLifeline> owner)
    : peer_(PQXPeer<IQXAnalysisGroup>::View(group, std::move(owner))) {}

int PQXAnalysisGroup::GetId() {
  return PQXGuarded([&] { return peer_->getId(); });
}

String PQXAnalysisGroup::GetTotal() {
  return PQXGuarded([&] { return QXStringToString(peer_->getTotal()); });
}

std::shared_ptr<basalt::search::ISearchQuery> PQXAnalysisGroup::GetQuery() {
  return PQXGuarded([&] {
    // getQuery hands over a unique_ptr, and PQXBaseQuery takes it as sole owner, so each call
    // yields a separate proxy with its own Dispose().
    return std::shared_ptr<basalt::search::ISearchQuery>(
        std::make_shared<PQXBaseQuery>(peer_->getQuery()));
  });
}

String PQXAnalysisGroup::GetType() {
  return PQXGuarded([&] { return QXStringToString(peer_->getType()); });
}

String PQXAnalysisGroup::GetLabel() {
  return PQXGuarded([&] { return QXStringToString(peer_->getLabel()); });
}

}  // namespace com::brindle::basalt::impl::search

/*
 * Sends index changes through a native request created on the caller's connection. Arguments are
 * first resolved to their native peers, then the native call runs in a guarded block and its
 * result is wrapped in a new response proxy. The add and update calls share Converting(), which
 * adds the handling of conversion failures; the deletes and profiling use the plain guard.
 */
#include "proxies/PQXIndexRequest.h"

#include "capi/APIFactory.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXBaseQuery.h"
#include "proxies/PQXConvertException.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXIndexResponse.h"
#include "proxies/PQXProfileResponse.h"
#include "proxies/PQXRequestPeer.h"

namespace com::brindle::basalt::impl::search {

using Response = PQXIndexRequest::Response;

// The connection is checked and downcast before the guarded block, so creation starts only with a
// usable PQXConnection.
PQXIndexRequest::PQXIndexRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con) {
  auto connection = PQXRequestConnection(
      con, "Attempt to construct index request with null connection reference.",
      PQXCastFailure::Internal, "Unable to downcast connection pointer to PQXConnection.");
  peer_ = PQXGuarded([&] {
    return PQXMakeRequestPeer<IQXIndexRequest>(*connection, &APIFactory::createIndexRequest);
  });
}

// Add() and the update methods differ only in the native member function they pass as change.
Response PQXIndexRequest::Converting(const DocSet& docset, Change change) {
  // Resolved ahead of the guarded part, so a wrong doc set is reported before the request is
  // touched.
  auto set = PQXArgumentAs<PQXDocSet>(docset)->Peer().Get();
  return PQXGuardedConvert(docset, [&]() -> Response {
    // Unary * binds tighter than .*, so this dereferences the request's peer first and then calls
    // the selected member on it.
    return std::make_shared<PQXIndexResponse>((*peer_.Get().*change)(*set));
  });
}

Response PQXIndexRequest::Add(const DocSet& docset) {
  return Converting(docset, &IQXIndexRequest::add);
}

Response PQXIndexRequest::Update(const DocSet& docset) {
  return Converting(docset, &IQXIndexRequest::update);
}

Response PQXIndexRequest::UpdateExisting(const DocSet& docset) {
  return Converting(docset, &IQXIndexRequest::updateExisting);
}

Response PQXIndexRequest::UpdateAddAll(const DocSet& docset) {
  return Converting(docset, &IQXIndexRequest::updateAddAll);
}

Response PQXIndexRequest::Delete(const DocSet& docset) {
  auto set = PQXArgumentAs<PQXDocSet>(docset)->Peer().Get();
  return PQXGuarded(
      [&]() -> Response { return std::make_shared<PQXIndexResponse>(peer_->deleteDocSet(*set)); });
}

Response PQXIndexRequest::DeleteByQuery(
    const std::shared_ptr<basalt::search::ISearchQuery>& query) {
  auto native = PQXArgumentAs<PQXBaseQuery>(query)->Peer().Get();
  return PQXGuarded([&]() -> Response {
    return std::make_shared<PQXIndexResponse>(peer_->deleteByQuery(*native));
  });
}

std::shared_ptr<basalt::search::ISearchProfileResponse> PQXIndexRequest::ProfileExisting(
    const DocSet& docset, const std::shared_ptr<basalt::search::ISearchQuery>& profileQuery) {
  auto set = PQXArgumentAs<PQXDocSet>(docset)->Peer().Get();
  // Two checks: the argument must be one of our query proxies, and its native peer must be a
  // profile query. Both happen before profileExisting() is called.
  auto profile =
      PQXNarrowPeer<IQXProfileQuery>(PQXArgumentAs<PQXBaseQuery>(profileQuery)->Peer().Get());
  return PQXGuarded([&]() -> std::shared_ptr<basalt::search::ISearchProfileResponse> {
    return std::make_shared<PQXProfileResponse>(peer_->profileExisting(*set, *profile));
  });
}

void PQXIndexRequest::SetTimeToWaitUntilCompleted(int seconds) {
  peer_->setTimeToWaitUntilCompleted(seconds);
}

int PQXIndexRequest::GetTimeToWaitUntilCompleted() { return peer_->getTimeToWaitUntilCompleted(); }

}  // namespace com::brindle::basalt::impl::search

/*
 * Answers the two response calls that need more than a plain getter: one wraps the native
 * transaction id, the other asks about searchability over a given connection.
 */
#include "proxies/PQXIndexResponse.h"

#include "proxies/PQXArguments.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXTransactionID.h"

namespace com::brindle::basalt::impl::search {

std::shared_ptr<basalt::search::ISearchTransactionID> PQXIndexResponse::GetTransactionID() {
  return PQXGuarded([&]() -> std::shared_ptr<basalt::search::ISearchTransactionID> {
    return std::make_shared<PQXTransactionID>(peer_->getTransactionID());
  });
}

bool PQXIndexResponse::isSearchable(
    const std::shared_ptr<basalt::search::ISearchConnection>& connection, int timeoutSeconds) {
  return PQXGuarded([&] {
    // Argument errors raised here are framework exceptions already, so the guard passes them on
    // unchanged.
    auto con = PQXArgumentAs<PQXConnection>(connection);
    return peer_->isSearchable(*con->Peer().Get(), timeoutSeconds);
  });
}

}  // namespace com::brindle::basalt::impl::search

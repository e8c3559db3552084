/*
 * Turns a connection argument into the PQXConnection that request proxies need, or throws the
 * exception its caller chose.
 */
#include "proxies/PQXRequestPeer.h"

#include "platform/host/XPException.h"

namespace com::brindle::basalt::impl::search {

std::shared_ptr<PQXConnection> PQXRequestConnection(
    const std::shared_ptr<basalt::search::ISearchConnection>& con, const char* nullMessage,
    PQXCastFailure kind, const char* castMessage) {
  if (!con && nullMessage != nullptr) throw bedrock::util::XPNullPointerException(nullMessage);
  // A null `con` without a null message casts to null here and falls through to `kind`. On success
  // the result shares ownership with `con`.
  auto connection = std::dynamic_pointer_cast<PQXConnection>(con);
  if (connection) return connection;
  if (kind == PQXCastFailure::IllegalArgument) {
    throw bedrock::util::XPIllegalArgumentException(castMessage);
  }
  throw bedrock::util::XPException(castMessage);
}

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>
#include <utility>

#include "platform/host/ISearchConnection.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXPeer.h"

// What every request proxy does with the connection it is built over.
//
// A request's native object points at the connection's native object, so the
// request's peer depends on the connection's: the native connection lives as
// long as the request, and once the connection proxy was disposed every call
// on the request throws XPNullPointerException. Responses do not depend on
// their request; each is the caller's alone.

namespace com::brindle::basalt::impl::search {

// How a request class reports a connection argument that is no PQXConnection.
enum class PQXCastFailure {
  IllegalArgument,  // XPIllegalArgumentException
  Internal,         // XPException, an internal error of the caller
};

// `con` as a PQXConnection. A null `con` throws XPNullPointerException
// `nullMessage`, or, when that is null, fails like any other argument that is
// no PQXConnection: `kind` with `castMessage`.
std::shared_ptr<PQXConnection> PQXRequestConnection(
    const std::shared_ptr<basalt::search::ISearchConnection>& con, const char* nullMessage,
    PQXCastFailure kind, const char* castMessage);

// Makes the native request by `create(holder, native connection, args...)`
// (an APIFactory creator) and owns it in a peer that depends on the
// connection. A disposed connection throws XPNullPointerException.
template <class I, class Create, class... Args>
PQXPeer<I> PQXMakeRequestPeer(const PQXConnection& con, Create create, Args&&... args) {
  std::unique_ptr<I> holder;
  create(holder, *con.Peer().Get(), std::forward<Args>(args)...);
  return PQXPeer<I>::Own(std::move(holder), {con.Peer().Lifeline()});
}

}  // namespace com::brindle::basalt::impl::search

/*
 * Turns checkpoint calls into calls on a native request and wraps each native answer in a new
 * PQXCheckpointResponse that owns it. Checked serves the calls whose failures are translated: it
 * passes the native request to a small lambda. The other calls go straight through the peer.
 */
#include "proxies/PQXCheckpointRequest.h"

#include "capi/APIFactory.h"
#include "capi/base/EQXAPIException.h"
#include "platform/host/DelveException.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using Response = PQXCheckpointRequest::Response;

PQXCheckpointRequest::PQXCheckpointRequest(
    const std::shared_ptr<basalt::search::ISearchConnection>& con)
    : PQXProxy(FreeLock::None) {
  // The null argument and the Internal mode select how a wrong connection is reported: as an
  // internal error with this text, not as a bad cast.
  auto connection = PQXRequestConnection(
      con, nullptr, PQXCastFailure::Internal,
      "Internal error: PQXCheckpointRequest constructed with an instance of ISearchConnection "
      "that is not a PQXConnection");
  peer_ =
      PQXMakeRequestPeer<IQXCheckpointRequest>(*connection, &APIFactory::createCheckpointRequest);
}

template <class Operation>
Response PQXCheckpointRequest::Checked(Operation operation) {
  // The checkpoint handler is tried ahead of the general translation, so a checkpoint failure
  // keeps its own exception class and its native message.
  return PQXGuardedFirst<EQXCheckpointException>(
      [](const EQXCheckpointException& error) {
        throw basalt::exceptions::DelveCheckpointException(error.getMessage());
      },
      [&]() -> Response {
        return std::make_shared<PQXCheckpointResponse>(operation(*peer_.Get()));
      });
}

Response PQXCheckpointRequest::Create(bool readOnly) {
  return Checked([&](IQXCheckpointRequest& request) { return request.create(readOnly); });
}

Response PQXCheckpointRequest::Restore(const basalt::search::String& path) {
  // Converted in a statement of its own, so a null path is reported before the peer is touched,
  // even after Dispose().
  const BRSearchUtil::String name = ToQXString(path);
  return std::make_shared<PQXCheckpointResponse>(peer_->restore(name));
}

Response PQXCheckpointRequest::Restore() {
  return Checked([](IQXCheckpointRequest& request) { return request.restore(); });
}

Response PQXCheckpointRequest::Commit() {
  return Checked([](IQXCheckpointRequest& request) { return request.commit(); });
}

Response PQXCheckpointRequest::Abort() {
  return std::make_shared<PQXCheckpointResponse>(peer_->abort());
}

Response PQXCheckpointRequest::Status() {
  return std::make_shared<PQXCheckpointResponse>(peer_->status());
}

}  // namespace com::brindle::basalt::impl::search

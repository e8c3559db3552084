#include "proxies/PQXAdminRequest.h"

#include "capi/core/request/CQXAdminRequests.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search::searchinternal {

PQXAdminRequest::PQXAdminRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con) {
  auto connection = PQXRequestConnection(
      con, nullptr, PQXCastFailure::Internal,
      "Internal error: PQXAdminRequest constructed with an instance of ISearchConnection that "
      "is not a PQXConnection");
  peer_ = PQXGuarded([&] {
    return PQXPeer<CQXAdminRequest>::Own(
        std::make_unique<CQXAdminRequest>(&*connection->Peer().Get()),
        {connection->Peer().Lifeline()});
  });
}

PQXAdminRequest::~PQXAdminRequest() = default;

CQXAdminRequest* PQXAdminRequest::GetPeer() const { return peer_.GetPeer(); }

void PQXAdminRequest::Free() { peer_.Free(); }

void PQXAdminRequest::Execute(const basalt::search::String& command) {
  PQXGuarded([&] { peer_->execute(ToQXString(command)); });
}

}  // namespace com::brindle::basalt::impl::search::searchinternal

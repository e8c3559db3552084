#include "proxies/PQXAdminRequestProxy.h"

#include <type_traits>

#include "proxies/PQXAdminRequests.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXMaintenanceRequests.h"
#include "proxies/PQXRequestPeer.h"

namespace com::brindle::basalt::impl::search {

template <class Interface, class Native, class Response>
PQXAdminRequestProxy<Interface, Native, Response>::PQXAdminRequestProxy(
    const std::shared_ptr<basalt::search::ISearchConnection>& con, const char* nullMessage,
    Create create) {
  auto connection =
      PQXRequestConnection(con, nullMessage, PQXCastFailure::IllegalArgument, kCastMessage);
  peer_ = PQXGuarded([&] { return PQXMakeRequestPeer<Native>(*connection, create); });
}

template <class Interface, class Native, class Response>
PQXAdminRequestProxy<Interface, Native, Response>::PQXAdminRequestProxy() = default;

template <class Interface, class Native, class Response>
PQXAdminRequestProxy<Interface, Native, Response>::~PQXAdminRequestProxy() = default;

template <class Interface, class Native, class Response>
Native* PQXAdminRequestProxy<Interface, Native, Response>::GetPeer() const {
  return peer_.GetPeer();
}

// A request without an answer of its own (ping) answers null.
template <class Interface, class Native, class Response>
std::shared_ptr<Response> PQXAdminRequestProxy<Interface, Native, Response>::Run() {
  return PQXGuarded([&]() -> std::shared_ptr<Response> {
    if constexpr (std::is_void_v<Response>) {
      peer_->execute();
      return nullptr;
    } else {
      return std::make_shared<Response>(peer_->execute());
    }
  });
}

template <class Interface, class Native, class Response>
void PQXAdminRequestProxy<Interface, Native, Response>::Free() {
  peer_.Free();
}

template class PQXAdminRequestProxy<basalt::search::ISearchStatusRequest, IQXStatusRequest,
                                    PQXStatusResponse>;
template class PQXAdminRequestProxy<basalt::search::ISearchClusterStatusRequest,
                                    IQXClusterStatusRequest, PQXClusterStatusResponse>;
template class PQXAdminRequestProxy<basalt::search::ISearchSetNodeStatusRequest,
                                    IQXSetNodeStatusRequest, PQXSetNodeStatusResponse>;
template class PQXAdminRequestProxy<basalt::search::ISearchPingRequest, IQXPingRequest, void>;
template class PQXAdminRequestProxy<basalt::search::ISearchPurgeRequest, IQXPurgeRequest,
                                    PQXPurgeResponse>;
template class PQXAdminRequestProxy<basalt::search::ISearchSoftResetRequest, IQXSoftResetRequest,
                                    PQXSoftResetResponse>;

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXAdminRequests.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using Connection = std::shared_ptr<basalt::search::ISearchConnection>;

PQXStatusRequest::PQXStatusRequest(const Connection& con)
    : PQXAdminRequestProxy(con,
                           "Attempt to construct a StatusRequest with a null connection reference.",
                           &APIFactory::createStatusRequest) {}

PQXClusterStatusRequest::PQXClusterStatusRequest(const Connection& con)
    : PQXAdminRequestProxy(
          con, "Attempt to construct a ClusterStatusRequest with a null connection reference.",
          &APIFactory::createClusterStatusRequest) {}

PQXSetNodeStatusRequest::PQXSetNodeStatusRequest(const Connection& con,
                                                 const basalt::search::String& state,
                                                 const basalt::search::String& durability) {
  auto connection = PQXRequestConnection(
      con, "Attempt to construct a SetNodeStatusRequest with a null connection reference.",
      PQXCastFailure::IllegalArgument, kCastMessage);
  const BRSearchUtil::String nativeState = ToQXString(state);
  const BRSearchUtil::String nativeDurability = ToQXString(durability);
  peer_ = PQXGuarded([&] {
    return PQXMakeRequestPeer<IQXSetNodeStatusRequest>(
        *connection, &APIFactory::createSetNodeStatusRequest, nativeState, nativeDurability);
  });
}

PQXPingRequest::PQXPingRequest(const Connection& con)
    : PQXAdminRequestProxy(con,
                           "Attempt to construct a PingRequest with a null connection reference.",
                           &APIFactory::createPingRequest) {}

void PQXPingRequest::Execute() { Run(); }

}  // namespace com::brindle::basalt::impl::search

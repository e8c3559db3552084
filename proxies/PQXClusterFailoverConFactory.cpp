/*
 * Passes server changes and connection requests to the native failover factory. The proxy stores a
 * plain pointer and never deletes it, because the factory is shared by all handles.
 */
#include "proxies/PQXClusterFailoverConFactory.h"

#include "capi/APIFactory.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

// The lookup runs inside the guard, so a failure to obtain the factory is already translated when
// the constructor throws.
PQXClusterFailoverConFactory::PQXClusterFailoverConFactory()
    : peer_(PQXGuarded([] { return APIFactory::getClusterFailoverConFactory(); })) {}

std::shared_ptr<basalt::search::ISearchConnection> PQXClusterFailoverConFactory::GetConnection() {
  // Each call wraps the native connection in a new proxy.
  return PQXGuarded([&] { return std::make_shared<PQXConnection>(peer_->getConnection()); });
}

void PQXClusterFailoverConFactory::SetSoTimeout(int timeoutMilliseconds) {
  // The native timeout is a float in units a thousand times finer than milliseconds: 1500 is
  // passed as 1500000.
  PQXGuarded([&] { peer_->setSoTimeout(static_cast<float>(timeoutMilliseconds) * 1000.0f); });
}

void PQXClusterFailoverConFactory::AddServer(const basalt::search::String& hostname, int port) {
  PQXGuarded([&] { peer_->addServer(ToQXString(hostname), port); });
}

void PQXClusterFailoverConFactory::RemoveServer(const basalt::search::String& hostname, int port) {
  PQXGuarded([&] { peer_->removeServer(ToQXString(hostname), port); });
}

}  // namespace com::brindle::basalt::impl::search

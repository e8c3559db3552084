#include "proxies/PQXSingleHostConFactory.h"

#include "capi/APIFactory.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXSingleHostConFactory::PQXSingleHostConFactory(const basalt::search::String& host, int port)
    : peer_(
          PQXGuarded([&] { return APIFactory::getSingleHostConFactory(ToQXString(host), port); })) {
}

std::shared_ptr<basalt::search::ISearchConnection> PQXSingleHostConFactory::GetConnection() {
  return PQXGuarded([&] { return std::make_shared<PQXConnection>(peer_->getConnection()); });
}

void PQXSingleHostConFactory::SetSoTimeout(int timeoutMilliseconds) {
  PQXGuarded([&] { peer_->setSoTimeout(static_cast<float>(timeoutMilliseconds) * 1000.0f); });
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXConnection.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXConnection::PQXConnection(std::unique_ptr<IQXConnection> peer)
    : peer_(PQXPeer<IQXConnection>::Own(std::move(peer))) {}

basalt::search::String PQXConnection::GetHostName() {
  return PQXGuarded([&] { return QXStringToString(peer_->getHostName()); });
}

int PQXConnection::GetPort() {
  return PQXGuarded([&] { return peer_->getPort(); });
}

void PQXConnection::SetSoTimeout(int timeoutMilliseconds) {
  PQXGuarded([&] { peer_->setSoTimeout(static_cast<float>(timeoutMilliseconds) * 1000.0f); });
}

int PQXConnection::GetSoTimeout() {
  return PQXGuarded([&] { return static_cast<int>(peer_->getSoTimeout() / 1000.0f); });
}

void PQXConnection::Close() {
  PQXGuarded([&] { peer_->close(); });
}

void PQXConnection::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search

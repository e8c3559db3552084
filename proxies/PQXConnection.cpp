#include "proxies/PQXConnection.h"

#include <limits>

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

// Whole milliseconds of a native time-out in microseconds, held to the range
// of int: a float beyond it has no int, and 2147483647 milliseconds come
// back from the float as 2147483648.
int millisecondsOf(float microseconds) {
  const float milliseconds = microseconds / 1000.0f;
  constexpr float kBeyondMax = 2147483648.0f;  // 2^31, exact as a float
  if (milliseconds >= kBeyondMax) return std::numeric_limits<int>::max();
  if (milliseconds <= -kBeyondMax) return std::numeric_limits<int>::min();
  return static_cast<int>(milliseconds);
}

}  // namespace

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
  return PQXGuarded([&] { return millisecondsOf(peer_->getSoTimeout()); });
}

void PQXConnection::Close() {
  PQXGuarded([&] { peer_->close(); });
}

void PQXConnection::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search

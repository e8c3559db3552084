/*
 * Reads checkpoint state from the native response that the proxy owns. The numeric getters share
 * Counter, which is given a pointer to the native getter to call; text and lists are converted to
 * framework types. No call here is wrapped in PQXGuarded, so native exceptions pass through
 * unchanged.
 */
#include "proxies/PQXCheckpointResponse.h"

namespace com::brindle::basalt::impl::search {

using R = IQXCheckpointResponse;
using String = basalt::search::String;

std::int64_t PQXCheckpointResponse::Counter(int (R::*get)() const) const {
  // The native int is read as an unsigned 32-bit count before widening: -1 comes out as
  // 4294967295, where a direct widening would give -1. The dereference binds tighter than the
  // member pointer operator, so the getter runs on the native response.
  return std::int64_t{static_cast<std::uint32_t>((*peer_.Get().*get)())};
}

std::int64_t PQXCheckpointResponse::GetNumSuccessfulCreates() {
  return Counter(&R::getNumSuccessfulCreates);
}
std::int64_t PQXCheckpointResponse::GetNumUnsuccessfulCreates() {
  return Counter(&R::getNumUnsuccessfulCreates);
}
std::int64_t PQXCheckpointResponse::GetNumSuccessfulRestores() {
  return Counter(&R::getNumSuccessfulRestores);
}
std::int64_t PQXCheckpointResponse::GetNumUnsuccessfulRestores() {
  return Counter(&R::getNumUnsuccessfulRestores);
}
std::int64_t PQXCheckpointResponse::GetNumSuccessfulCoordinateCreates() {
  return Counter(&R::getNumSuccessfulCoordinateCreates);
}
std::int64_t PQXCheckpointResponse::GetNumUnsuccessfulCoordinateCreates() {
  return Counter(&R::getNumUnsuccessfulCoordinateCreates);
}
std::int64_t PQXCheckpointResponse::GetNumSuccessfulCoordinateRestores() {
  return Counter(&R::getNumSuccessfulCoordinateRestores);
}
std::int64_t PQXCheckpointResponse::GetNumUnsuccessfulCoordinateRestores() {
  return Counter(&R::getNumUnsuccessfulCoordinateRestores);
}

String PQXCheckpointResponse::GetCoordinator() { return QXStringToString(peer_->getCoordinator()); }

std::vector<String> PQXCheckpointResponse::GetNodesInProcess() {
  return MakeStringArray(peer_->getNodesInProcess());
}

std::int64_t PQXCheckpointResponse::GetNumBytesCopiedForNode(const String& name) {
  // The name is converted before the peer is used, so a null name is reported as such even after
  // Dispose().
  const BRSearchUtil::String node = ToQXString(name);
  return static_cast<std::int64_t>(peer_->getNumBytesCopiedForNode(node));
}

std::int64_t PQXCheckpointResponse::GetNumBytesTotalForNode(const String& name) {
  const BRSearchUtil::String node = ToQXString(name);
  return static_cast<std::int64_t>(peer_->getNumBytesTotalForNode(node));
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXTransactionID.h"

#include <array>
#include <cstdint>

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

using BRSearchUtil::IndexRecordID;

std::array<std::uint32_t, 3> partsOf(const IndexRecordID& id) {
  return {id.getCheckpointID(), id.getQueueSegmentID(), id.getSegmentOffset()};
}

}  // namespace

PQXTransactionID::PQXTransactionID(const IndexRecordID& tid)
    : peer_(PQXPeer<IndexRecordID>::Own(std::make_unique<IndexRecordID>(
          tid.getCheckpointID(), tid.getQueueSegmentID(), tid.getSegmentOffset()))) {}

int PQXTransactionID::GetHashCode() {
  std::uint32_t sum = 0;
  for (std::uint32_t part : partsOf(Id())) sum += part;  // wraps modulo 2^32
  return static_cast<int>(sum);
}

bool PQXTransactionID::Equals(const std::shared_ptr<basalt::search::ISearchTransactionID>& other) {
  auto id = std::dynamic_pointer_cast<PQXTransactionID>(other);
  if (!id) return false;
  return partsOf(Id()) == partsOf(id->Id());
}

int PQXTransactionID::CompareTo(
    const std::shared_ptr<basalt::search::ISearchTransactionID>& other) {
  auto id = std::dynamic_pointer_cast<PQXTransactionID>(other);
  if (!id) return 1;
  const auto mine = partsOf(Id());
  const auto theirs = partsOf(id->Id());
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
  }
  return 0;
}

basalt::search::String PQXTransactionID::ToString() {
  return PQXGuarded([&] { return QXStringToString(peer_->toString()); });
}

bool PQXTransactionID::isValid() {
  return partsOf(Id()) != partsOf(IndexRecordID::INVALID_RECORD_ID);
}

}  // namespace com::brindle::basalt::impl::search

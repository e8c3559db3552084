/*
 * Builds a transaction id from three plain ints without a native call.
 */
#include "proxies/PQXInternalFactory.h"

#include <cstdint>

#include "proxies/PQXTransactionID.h"

namespace com::brindle::basalt::impl::search::searchinternal {

std::shared_ptr<basalt::search::ISearchTransactionID> PQXInternalFactory::createTransactionID(
    int checkpointID, int segmentID, int offset) {
  // The casts wrap modulo 2^32, so a part of -1 becomes 4294967295 and non-negative parts keep
  // their value.
  const BRSearchUtil::IndexRecordID id(static_cast<std::uint32_t>(checkpointID),
                                       static_cast<std::uint32_t>(segmentID),
                                       static_cast<std::uint32_t>(offset));
  return std::make_shared<PQXTransactionID>(id);
}

}  // namespace com::brindle::basalt::impl::search::searchinternal

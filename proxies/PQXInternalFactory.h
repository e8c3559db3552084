#pragma once

#include <memory>

#include "platform/host/ISearchTransactionID.h"
#include "proxies/Export.h"

namespace com::brindle::basalt::impl::search::searchinternal {

// Makes framework objects that no native call hands out. Stateless.
class BASALTSEARCH_API PQXInternalFactory {
 public:
  // The transaction id of the three parts, each taken as an unsigned 32-bit
  // number; the id owns its own copy.
  static std::shared_ptr<basalt::search::ISearchTransactionID> createTransactionID(int checkpointID,
                                                                                   int segmentID,
                                                                                   int offset);
};

}  // namespace com::brindle::basalt::impl::search::searchinternal

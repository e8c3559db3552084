#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search::searchinternal {

// A query whose text the search client prepared itself; it is sent exactly
// as given and never checked, so it must never carry a caller's raw text.
class PQXInternalQuery final : public PQXBaseQuery {
 public:
  explicit PQXInternalQuery(const basalt::search::String& rawQuery);
};

}  // namespace com::brindle::basalt::impl::search::searchinternal

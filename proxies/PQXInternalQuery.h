#pragma once

#include "proxies/Export.h"
#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search::searchinternal {

// A query whose text the search client prepared itself; it is sent exactly
// as given and never checked, so it must never carry a caller's raw text.
class BASALTSEARCH_API PQXInternalQuery final : public PQXBaseQuery {
 public:
  explicit PQXInternalQuery(const basalt::search::String& rawQuery);
  ~PQXInternalQuery() override;
};

}  // namespace com::brindle::basalt::impl::search::searchinternal

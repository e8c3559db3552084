#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// The documents that have a field. A null text throws XPNullPointerException, an unknown language
// code or a refused name XPIllegalArgumentException.
class PQXFieldNameQuery final : public PQXBaseQuery {
 public:
  explicit PQXFieldNameQuery(const basalt::search::String& fieldName);
};

}  // namespace com::brindle::basalt::impl::search

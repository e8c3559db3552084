#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// The best bets of an input within a namespace. A null text throws XPNullPointerException, an
// unknown language code or a refused name XPIllegalArgumentException.
class PQXBestBetQuery final : public PQXBaseQuery {
 public:
  PQXBestBetQuery(const basalt::search::String& input, const basalt::search::String& nameSpace);
};

}  // namespace com::brindle::basalt::impl::search

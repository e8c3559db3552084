#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// The document of one id and type. A null text throws XPNullPointerException, an unknown language
// code or a refused name XPIllegalArgumentException.
class PQXKeyQuery final : public PQXBaseQuery {
 public:
  PQXKeyQuery(const basalt::search::String& id, const basalt::search::String& type,
              const basalt::search::String& queryLanguage);
};

}  // namespace com::brindle::basalt::impl::search

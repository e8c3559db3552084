#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// A value that must match a whole field. A null text throws XPNullPointerException, an unknown
// language code or a refused name XPIllegalArgumentException.
class PQXEntireFieldQuery final : public PQXBaseQuery {
 public:
  PQXEntireFieldQuery(const basalt::search::String& fieldName, const basalt::search::String& value,
                      const basalt::search::String& queryLanguage);
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// A term query: the value's words within one field, in a language. A null text throws
// XPNullPointerException, an unknown language code or a refused name XPIllegalArgumentException.
class PQXTermQuery final : public PQXBaseQuery {
 public:
  PQXTermQuery(const basalt::search::String& fieldName, const basalt::search::String& value,
               const basalt::search::String& queryLocale);
};

}  // namespace com::brindle::basalt::impl::search

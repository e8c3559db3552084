#pragma once

#include "platform/host/ISearchProfileQuery.h"
#include "proxies/PQXBooleanQuery.h"

namespace com::brindle::basalt::impl::search {

// An OR whose clauses are tagged with their number as they are added, for
// matching documents against many queries at once. Clauses as for
// PQXBooleanQuery.
class PQXProfileQuery final : public PQXBooleanQuery,
                              public virtual basalt::search::ISearchProfileQuery {
 public:
  PQXProfileQuery();

  // Throws XPNullPointerException once disposed; not translated.
  int GetTagCount() override;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// The negation of another query, which this proxy keeps alive; once that
// query is disposed, this one throws XPNullPointerException. A null query
// throws XPNullPointerException, one of another kind
// XPIllegalArgumentException, both untranslated.
class PQXNotQuery final : public PQXBaseQuery {
 public:
  explicit PQXNotQuery(const std::shared_ptr<basalt::search::ISearchQuery>& query);

 protected:
  void Free() override;

 private:
  std::shared_ptr<basalt::search::ISearchQuery> child_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "proxies/PQXBaseQuery.h"

namespace com::brindle::basalt::impl::search {

// Another query with a modifier: spell correction, normalisation or the
// thesaurus. Keeps the wrapped query alive; once it is disposed, this one
// throws XPNullPointerException. A null query throws XPNullPointerException,
// one of another kind XPIllegalArgumentException, both untranslated.
class PQXModifiedQuery final : public PQXBaseQuery {
 public:
  // Handed to the native query unchanged.
  enum ModifiedQueryType : unsigned { SPELLCORRECT = 0, NORM = 1, THESAURUS = 2 };

  PQXModifiedQuery(const std::shared_ptr<basalt::search::ISearchQuery>& query,
                   ModifiedQueryType queryType);

 protected:
  void Free() override;

 private:
  std::shared_ptr<basalt::search::ISearchQuery> child_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include "platform/host/ISearchFallbackQuery.h"
#include "proxies/PQXSearchBoxQuery.h"

class CQXFallbackQuery;

namespace com::brindle::basalt::impl::search {

// A search-box query that also tries looser forms of the user's words (as a
// phrase, near one another, all of them) with a weight for each form. After
// Dispose() every operation throws XPNullPointerException.
class PQXFallbackQuery final : public PQXSearchBoxQuery,
                               public virtual basalt::search::ISearchFallbackQuery {
 public:
  PQXFallbackQuery(const basalt::search::String& userQuery,
                   const basalt::search::String& searchField,
                   const basalt::search::String& queryLocale);

  void SetFallbackStrategy(int strategy) override;
  int GetFallbackStrategy() override;
  void SetPhraseWeight(float phraseWeight) override;
  void SetNearWeight(float nearWeight) override;
  void SetAndWeight(float andWeight) override;

 private:
  PQXPinned<CQXFallbackQuery> Fallback() const;
};

}  // namespace com::brindle::basalt::impl::search

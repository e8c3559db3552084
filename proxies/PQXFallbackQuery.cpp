/*
 * Creates the native fallback query from three converted texts and passes it to the inherited
 * proxy, which keeps it as the peer. The later strategy and weight calls reach that same object
 * through Fallback(), inside a guarded block, so native failures surface as framework exceptions.
 */
#include "proxies/PQXFallbackQuery.h"

#include "capi/APIFactory.h"
#include "capi/query/CQXFallbackQuery.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using basalt::search::String;

PQXFallbackQuery::PQXFallbackQuery(const String& userQuery, const String& searchField,
                                   const String& queryLocale) {
  PQXGuarded([&] {
    std::unique_ptr<IQXQuery> holder;
    APIFactory::createFallbackQuery(holder, ToQXString(userQuery), ToQXString(searchField),
                                    ToQXString(queryLocale));
    // Reached only when the factory returned normally; if it throws, the local holder still owns
    // whatever it was given and releases it.
    Own(std::move(holder));
  });
}

// The inherited peer has the general query type, so each call narrows it again; no second pointer
// is stored that could outlive a disposal.
PQXPinned<CQXFallbackQuery> PQXFallbackQuery::Fallback() const {
  return PQXNarrowPeer<CQXFallbackQuery>(peer_.Get());
}

void PQXFallbackQuery::SetFallbackStrategy(int strategy) {
  PQXGuarded([&] {
    Fallback()->setFallbackStrategy(static_cast<CQXFallbackQuery::FallbackStrategy>(strategy));
  });
}

int PQXFallbackQuery::GetFallbackStrategy() {
  return PQXGuarded([&] { return static_cast<int>(Fallback()->getFallbackStrategy()); });
}

void PQXFallbackQuery::SetPhraseWeight(float phraseWeight) {
  PQXGuarded([&] { Fallback()->setPhraseWeight(phraseWeight); });
}

void PQXFallbackQuery::SetNearWeight(float nearWeight) {
  PQXGuarded([&] { Fallback()->setNearWeight(nearWeight); });
}

void PQXFallbackQuery::SetAndWeight(float andWeight) {
  PQXGuarded([&] { Fallback()->setAndWeight(andWeight); });
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXSpellingCorrection.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

basalt::search::String PQXSpellingCorrection::GetOriginalToken() {
  return PQXGuarded([&] { return QXStringToString(peer_->getOriginalToken()); });
}

std::vector<basalt::search::String> PQXSpellingCorrection::GetCorrectedTokens() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getCorrectedTokens()); });
}

std::vector<int> PQXSpellingCorrection::GetCorrectionFrequencies() {
  return PQXGuarded([&] { return MakeIntArray(peer_->getCorrectionFrequencies()); });
}

}  // namespace com::brindle::basalt::impl::search

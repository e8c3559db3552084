/*
 * Forwards the settings of a grouping analysis to the native object that a subclass installs
 * through Own(). Texts are converted to native strings on the way in and the analysis string is
 * converted back on the way out. The calls run in guarded blocks, so failures of conversion, peer
 * check or native code leave as framework exceptions.
 */
#include "proxies/PQXGroupingAnalysis.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

// A subclass must call this during construction, because the setters and the getter go straight
// through peer_.
void PQXGroupingAnalysis::Own(std::unique_ptr<IQXGroupingAnalysis> analysis) {
  peer_ = PQXPeer<IQXGroupingAnalysis>::Own(std::move(analysis));
}

std::vector<BRSearchUtil::String> PQXGroupingAnalysis::ToQXStrings(
    const std::vector<basalt::search::String>& texts) {
  std::vector<BRSearchUtil::String> strings;
  strings.reserve(texts.size());
  // Order and duplicates are kept, and an empty input gives an empty vector.
  for (const auto& text : texts) strings.push_back(ToQXString(text));
  return strings;
}

void PQXGroupingAnalysis::SetNumGroups(int numGroups) {
  PQXGuarded([&] { peer_->setNumGroups(numGroups); });
}

void PQXGroupingAnalysis::SetNumSamples(int numSamples) {
  PQXGuarded([&] { peer_->setNumSamples(numSamples); });
}

void PQXGroupingAnalysis::SetUseAllData(bool useAllData) {
  PQXGuarded([&] { peer_->setUseAllData(useAllData); });
}

void PQXGroupingAnalysis::SetFieldName(const basalt::search::String& fieldName) {
  PQXGuarded([&] { peer_->setFieldName(ToQXString(fieldName)); });
}

void PQXGroupingAnalysis::SetStopwordList(const basalt::search::String& stopwordList) {
  PQXGuarded([&] { peer_->setStopwordList(ToQXString(stopwordList)); });
}

void PQXGroupingAnalysis::SetAllowSearchTokens(bool allowSearchTokens) {
  PQXGuarded([&] { peer_->setAllowSearchTokens(allowSearchTokens); });
}

basalt::search::String PQXGroupingAnalysis::GetAnalysisString() {
  return PQXGuarded([&] { return QXStringToString(peer_->getAnalysisString()); });
}

void PQXGroupingAnalysis::Free() { peer_.Free(); }

}  // namespace com::brindle::basalt::impl::search

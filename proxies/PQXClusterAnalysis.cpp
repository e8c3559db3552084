/*
 * Creates the native cluster analysis through the factory and hands it to the inherited peer. The
 * tuning setters exist only on the concrete native class, so they narrow the peer before each
 * call.
 */
#include "proxies/PQXClusterAnalysis.h"

#include "capi/APIFactory.h"
#include "capi/query/CQXClusterAnalysis.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXClusterAnalysis::PQXClusterAnalysis(const std::vector<basalt::search::String>& fields,
                                       int numGroups) {
  PQXGuarded([&] {
    std::unique_ptr<IQXGroupingAnalysis> holder;
    APIFactory::createClusterAnalysis(holder, ToQXStrings(fields),
                                      static_cast<unsigned>(numGroups));
    Own(std::move(holder));
  });
}

void PQXClusterAnalysis::SetBackgroundProb(float backgroundProb) {
  // GetPeer is null once disposed, and a dynamic_cast of null gives null, so the call is skipped
  // without an exception.
  if (auto* cluster = dynamic_cast<CQXClusterAnalysis*>(peer_.GetPeer())) {
    cluster->setBackgroundProb(backgroundProb);
  }
}

void PQXClusterAnalysis::SetMaxFrequency(float maxFrequency) {
  if (auto* cluster = dynamic_cast<CQXClusterAnalysis*>(peer_.GetPeer())) {
    cluster->setMaxFreq(maxFrequency);
  }
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXRollupAnalysis.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXRollupAnalysis::PQXRollupAnalysis(const std::vector<basalt::search::String>& fields,
                                     int numGroups, bool useTermFrequency, bool normalizeScore,
                                     bool useIDFWeighting, const basalt::search::String& metric) {
  PQXGuarded([&] {
    const auto qxFields = ToQXStrings(fields);
    std::unique_ptr<IQXGroupingAnalysis> holder;
    APIFactory::createRollupAnalysis(holder, qxFields, numGroups, useTermFrequency, normalizeScore,
                                     useIDFWeighting, ToQXString(metric));
    Own(std::move(holder));
  });
}

PQXRollupAnalysis::PQXRollupAnalysis(const basalt::search::String& field, int numGroups,
                                     bool useTermFrequency, bool normalizeScore,
                                     bool useIDFWeighting, const basalt::search::String& metric)
    : PQXRollupAnalysis(std::vector<basalt::search::String>{field}, numGroups, useTermFrequency,
                        normalizeScore, useIDFWeighting, metric) {}

PQXRollupAnalysis::PQXRollupAnalysis(const std::vector<basalt::search::String>& fields,
                                     int numGroups)
    : PQXRollupAnalysis(fields, numGroups, false, true, false, u"") {}

PQXRollupAnalysis::PQXRollupAnalysis(const basalt::search::String& field, int numGroups)
    : PQXRollupAnalysis(field, numGroups, false, true, false, u"") {}

}  // namespace com::brindle::basalt::impl::search

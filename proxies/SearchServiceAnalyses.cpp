#include "proxies/PQXClusterAnalysis.h"
#include "proxies/PQXPartitionAnalysis.h"
#include "proxies/PQXRestrictedRollupAnalysis.h"
#include "proxies/PQXRollupAnalysis.h"
#include "proxies/SearchService.h"

// The service's analysis factories: one construction each; the checks are the
// constructors'.
namespace com::brindle::basalt::impl::search {

using Analysis = SearchService::Analysis;
using Strings = SearchService::Strings;

Analysis SearchService::CreateRollupAnalysis(const Strings& fields, int numGroups,
                                             bool useTermFrequency, bool normalizeScore,
                                             bool useIDFWeighting, const String& metric) {
  return std::make_shared<PQXRollupAnalysis>(fields, numGroups, useTermFrequency, normalizeScore,
                                             useIDFWeighting, metric);
}

Analysis SearchService::CreateRollupAnalysis(const Strings& fields, int numGroups) {
  return std::make_shared<PQXRollupAnalysis>(fields, numGroups);
}

Analysis SearchService::CreateRollupAnalysis(const String& field, int numGroups,
                                             bool useTermFrequency, bool normalizeScore,
                                             bool useIDFWeighting, const String& metric) {
  return std::make_shared<PQXRollupAnalysis>(field, numGroups, useTermFrequency, normalizeScore,
                                             useIDFWeighting, metric);
}

Analysis SearchService::CreateRollupAnalysis(const String& field, int numGroups) {
  return std::make_shared<PQXRollupAnalysis>(field, numGroups);
}

Analysis SearchService::CreateRestrictedRollupAnalysis(const Strings& fields,
                                                       const Strings& restrictTokens,
                                                       bool doInclude, int numGroups,
                                                       bool normalizeScore, bool useIDFWeighting) {
  return std::make_shared<PQXRestrictedRollupAnalysis>(fields, numGroups, restrictTokens, doInclude,
                                                       normalizeScore, useIDFWeighting);
}

Analysis SearchService::CreateRestrictedRollupAnalysis(const Strings& fields,
                                                       const Strings& restrictTokens,
                                                       bool doInclude, int numGroups) {
  return std::make_shared<PQXRestrictedRollupAnalysis>(fields, numGroups, restrictTokens,
                                                       doInclude);
}

Analysis SearchService::CreateRestrictedRollupAnalysis(const String& field,
                                                       const Strings& restrictTokens,
                                                       bool doInclude, int numGroups,
                                                       bool normalizeScore, bool useIDFWeighting) {
  return std::make_shared<PQXRestrictedRollupAnalysis>(field, numGroups, restrictTokens, doInclude,
                                                       normalizeScore, useIDFWeighting);
}

Analysis SearchService::CreateRestrictedRollupAnalysis(const String& field,
                                                       const Strings& restrictTokens,
                                                       bool doInclude, int numGroups) {
  return std::make_shared<PQXRestrictedRollupAnalysis>(field, numGroups, restrictTokens, doInclude);
}

Analysis SearchService::CreatePartitionAnalysis(const Strings& fields, int numGroups) {
  return std::make_shared<PQXPartitionAnalysis>(fields, numGroups);
}

Analysis SearchService::CreatePartitionAnalysis(const String& field, int numGroups) {
  return std::make_shared<PQXPartitionAnalysis>(field, numGroups);
}

Analysis SearchService::CreateClusterAnalysis(const Strings& fields, int numGroups) {
  return std::make_shared<PQXClusterAnalysis>(fields, numGroups);
}

Analysis SearchService::CreateClusterAnalysis(const String& field, int numGroups) {
  return CreateClusterAnalysis(Strings{field}, numGroups);
}

Analysis SearchService::CreateClusterAnalysis(const Strings& fields, int numGroups,
                                              float backgroundProb, float maxFrequency) {
  auto analysis = std::make_shared<PQXClusterAnalysis>(fields, numGroups);
  analysis->SetBackgroundProb(backgroundProb);
  analysis->SetMaxFrequency(maxFrequency);
  return analysis;
}

Analysis SearchService::CreateClusterAnalysis(const String& field, int numGroups,
                                              float backgroundProb, float maxFrequency) {
  return CreateClusterAnalysis(Strings{field}, numGroups, backgroundProb, maxFrequency);
}

}  // namespace com::brindle::basalt::impl::search

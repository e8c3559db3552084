#include "platform/host/XPException.h"
#include "proxies/SearchService.h"

// Factories whose proxies are still being written; each is replaced by its
// construction when the proxy class exists.

namespace com::brindle::basalt::impl::search {

namespace {
[[noreturn]] void notYetAvailable() {
  throw bedrock::util::XPUnsupportedOperationException("Not available in this build.");
}
}  // namespace

std::shared_ptr<basalt::search::ISearchMappingDocSet> SearchService::CreateMappingDocSet() {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchMappingIndexRequest>
SearchService::CreateMappingIndexRequest(const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchMappingQueryRequest>
SearchService::CreateMappingQueryRequest(const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchDocSet> SearchService::CreateDocSet() { notYetAvailable(); }
std::shared_ptr<basalt::search::ISearchIndexRequest> SearchService::CreateIndexRequest(
    const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchQueryRequest> SearchService::CreateQueryRequest(
    const Connection& /*con*/, const Query& /*query*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchStatusRequest> SearchService::CreateStatusRequest(
    const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchClusterStatusRequest>
SearchService::CreateClusterStatusRequest(const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchSetNodeStatusRequest>
SearchService::CreateSetNodeStatusRequest(const Connection& /*con*/, const String& /*state*/,
                                          const String& /*durability*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchCheckpointRequest> SearchService::CreateCheckpointRequest(
    const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchLogAnalysisRequest> SearchService::CreateLogAnalysisRequest(
    const Connection& /*con*/, int /*startYear*/, int /*startMonth*/, int /*startDay*/,
    int /*endYear*/, int /*endMonth*/, int /*endDay*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchPingRequest> SearchService::CreatePingRequest(
    const Connection& /*con*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRollupAnalysis(
    const Strings& /*fields*/, int /*numGroups*/, bool /*useTermFrequency*/,
    bool /*normalizeScore*/, bool /*useIDFWeighting*/, const String& /*metric*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRollupAnalysis(const Strings& /*fields*/,
                                                            int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRollupAnalysis(
    const String& /*field*/, int /*numGroups*/, bool /*useTermFrequency*/, bool /*normalizeScore*/,
    bool /*useIDFWeighting*/, const String& /*metric*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRollupAnalysis(const String& /*field*/,
                                                            int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRestrictedRollupAnalysis(
    const Strings& /*fields*/, const Strings& /*restrictTokens*/, bool /*doInclude*/,
    int /*numGroups*/, bool /*normalizeScore*/, bool /*useIDFWeighting*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRestrictedRollupAnalysis(
    const Strings& /*fields*/, const Strings& /*restrictTokens*/, bool /*doInclude*/,
    int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRestrictedRollupAnalysis(
    const String& /*field*/, const Strings& /*restrictTokens*/, bool /*doInclude*/,
    int /*numGroups*/, bool /*normalizeScore*/, bool /*useIDFWeighting*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateRestrictedRollupAnalysis(
    const String& /*field*/, const Strings& /*restrictTokens*/, bool /*doInclude*/,
    int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreatePartitionAnalysis(const Strings& /*fields*/,
                                                               int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreatePartitionAnalysis(const String& /*field*/,
                                                               int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateClusterAnalysis(const Strings& /*fields*/,
                                                             int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateClusterAnalysis(const String& /*field*/,
                                                             int /*numGroups*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateClusterAnalysis(const Strings& /*fields*/,
                                                             int /*numGroups*/,
                                                             float /*backgroundProb*/,
                                                             float /*maxFrequency*/) {
  notYetAvailable();
}
SearchService::Analysis SearchService::CreateClusterAnalysis(const String& /*field*/,
                                                             int /*numGroups*/,
                                                             float /*backgroundProb*/,
                                                             float /*maxFrequency*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchPropertyExtractor> SearchService::CreatePropertyExtractor() {
  notYetAvailable();
}

std::shared_ptr<basalt::search::ISearchProfileQuery> SearchService::CreateProfileQuery() {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchSearchBoxQuery> SearchService::CreateSearchBoxQuery(
    const String& /*userQuery*/, const String& /*searchField*/, const String& /*queryLanguage*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchFallbackQuery> SearchService::CreateFallbackQuery(
    const String& /*userQuery*/, const String& /*searchField*/, const String& /*queryLanguage*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateTermQuery(const String& /*searchField*/,
                                                    const String& /*value*/,
                                                    const String& /*queryLanguage*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateSpellCorrectedQuery(const Query& /*query*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateNormQuery(const Query& /*query*/) { notYetAvailable(); }
SearchService::Query SearchService::CreateThesaurusQuery(const Query& /*query*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateBestBetQuery(const String& /*input*/,
                                                       const String& /*nameSpace*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateKeyQuery(const String& /*id*/, const String& /*type*/,
                                                   const String& /*queryLanguage*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateEntireFieldQuery(const String& /*fieldName*/,
                                                           const String& /*value*/,
                                                           const String& /*queryLanguage*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateFieldNameQuery(const String& /*fieldName*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchBooleanQuery> SearchService::CreateAndQuery() {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchBooleanQuery> SearchService::CreateOrQuery() {
  notYetAvailable();
}
SearchService::Query SearchService::CreateNotQuery(const Query& /*q*/) { notYetAvailable(); }
std::shared_ptr<basalt::search::ISearchTaggedOrQuery> SearchService::CreateTaggedOrQuery() {
  notYetAvailable();
}
SearchService::Query SearchService::CreateLessThanQuery(const String& /*searchField*/,
                                                        int /*value*/, bool /*orEqualTo*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateLessThanQuery(const String& /*searchField*/,
                                                        float /*value*/, bool /*orEqualTo*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateGreaterThanQuery(const String& /*searchField*/,
                                                           int /*value*/, bool /*orEqualTo*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateGreaterThanQuery(const String& /*searchField*/,
                                                           float /*value*/, bool /*orEqualTo*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateEqualsQuery(const String& /*searchField*/,
                                                      int /*value*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateEqualsQuery(const String& /*searchField*/,
                                                      float /*value*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateRangeQuery(const String& /*searchField*/,
                                                     int /*lowerBound*/,
                                                     bool /*lowerBoundExclusive*/,
                                                     int /*upperBound*/,
                                                     bool /*upperBoundExclusive*/) {
  notYetAvailable();
}
SearchService::Query SearchService::CreateRangeQuery(const String& /*searchField*/,
                                                     float /*lowerBound*/,
                                                     bool /*lowerBoundExclusive*/,
                                                     float /*upperBound*/,
                                                     bool /*upperBoundExclusive*/) {
  notYetAvailable();
}

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "platform/host/ISearchService.h"
#include "proxies/Export.h"

namespace com::brindle::basalt::impl::search {

// The framework's entry to the search client, and the one header a host
// includes: Init starts the client core and the logging library, GetInstance
// hands out the service, ShutDown cleans the core up again. The three run
// under one lock, so any thread may call them.
//
// Init fails, and leaves the client as it found it, when a service exists
// already (XPException), when the linguistic resource directory or the
// doc2text command is null or empty (XPIllegalArgumentException), when the
// core does not start (XPException with the core's text) or when the
// application name is null (XPNullPointerException). GetInstance before a
// successful Init throws BAObjectNotInitializedException. ShutDown without a
// service does nothing; when the core's clean-up fails it throws XPException
// and the service stays.
//
// The service itself takes no lock: its factories build independent objects,
// and its settings are plain process-wide values.
class BASALTSEARCH_API SearchService : public basalt::search::ISearchService {
 public:
  using String = basalt::search::String;
  using Query = std::shared_ptr<basalt::search::ISearchQuery>;
  using Connection = std::shared_ptr<basalt::search::ISearchConnection>;
  using Analysis = std::shared_ptr<basalt::search::ISearchGroupingAnalysis>;
  using Strings = std::vector<String>;

  static void Init(const String& inxightInstallationDirectory, const String& doc2textCommand,
                   bool enableBALogging, const String& quillbookApplicationName,
                   bool quillbookLocalMachineOnly);
  static std::shared_ptr<SearchService> GetInstance();
  static void ShutDown();

  int GetMaxExternalFieldBytes() override;
  void SetMaxExternalFieldBytes(int maxNumBytes) override;
  int GetSearchableTimeout() override;
  void SetSearchableTimeout(int timeoutSeconds) override;

  std::shared_ptr<basalt::search::ISearchConnectionFactory> GetSingleHostConFactory(
      const String& host, int port) override;
  std::shared_ptr<basalt::search::ISearchPooledConnectionFactory> GetClusterFailoverConFactory()
      override;

  std::shared_ptr<basalt::search::ISearchMappingDocSet> CreateMappingDocSet() override;
  std::shared_ptr<basalt::search::ISearchMappingIndexRequest> CreateMappingIndexRequest(
      const Connection& con) override;
  std::shared_ptr<basalt::search::ISearchMappingQueryRequest> CreateMappingQueryRequest(
      const Connection& con) override;
  std::shared_ptr<basalt::search::ISearchDocSet> CreateDocSet() override;
  std::shared_ptr<basalt::search::ISearchIndexRequest> CreateIndexRequest(
      const Connection& con) override;

  std::shared_ptr<basalt::search::ISearchProfileQuery> CreateProfileQuery() override;
  std::shared_ptr<basalt::search::ISearchSearchBoxQuery> CreateSearchBoxQuery(
      const String& userQuery, const String& searchField, const String& queryLanguage) override;
  std::shared_ptr<basalt::search::ISearchFallbackQuery> CreateFallbackQuery(
      const String& userQuery, const String& searchField, const String& queryLanguage) override;
  Query CreateTermQuery(const String& searchField, const String& value,
                        const String& queryLanguage) override;
  Query CreateSpellCorrectedQuery(const Query& query) override;
  Query CreateNormQuery(const Query& query) override;
  Query CreateThesaurusQuery(const Query& query) override;
  Query CreateBestBetQuery(const String& input, const String& nameSpace) override;
  Query CreateKeyQuery(const String& id, const String& type, const String& queryLanguage) override;
  Query CreateEntireFieldQuery(const String& fieldName, const String& value,
                               const String& queryLanguage) override;
  Query CreateFieldNameQuery(const String& fieldName) override;
  std::shared_ptr<basalt::search::ISearchBooleanQuery> CreateAndQuery() override;
  std::shared_ptr<basalt::search::ISearchBooleanQuery> CreateOrQuery() override;
  Query CreateNotQuery(const Query& q) override;
  std::shared_ptr<basalt::search::ISearchTaggedOrQuery> CreateTaggedOrQuery() override;
  Query CreateLessThanQuery(const String& searchField, int value, bool orEqualTo) override;
  Query CreateLessThanQuery(const String& searchField, float value, bool orEqualTo) override;
  Query CreateGreaterThanQuery(const String& searchField, int value, bool orEqualTo) override;
  Query CreateGreaterThanQuery(const String& searchField, float value, bool orEqualTo) override;
  Query CreateEqualsQuery(const String& searchField, int value) override;
  Query CreateEqualsQuery(const String& searchField, float value) override;
  Query CreateRangeQuery(const String& searchField, int lowerBound, bool lowerBoundExclusive,
                         int upperBound, bool upperBoundExclusive) override;
  Query CreateRangeQuery(const String& searchField, float lowerBound, bool lowerBoundExclusive,
                         float upperBound, bool upperBoundExclusive) override;

  std::shared_ptr<basalt::search::ISearchQueryRequest> CreateQueryRequest(
      const Connection& con, const Query& query) override;
  std::shared_ptr<basalt::search::ISearchStatusRequest> CreateStatusRequest(
      const Connection& con) override;
  std::shared_ptr<basalt::search::ISearchClusterStatusRequest> CreateClusterStatusRequest(
      const Connection& con) override;
  std::shared_ptr<basalt::search::ISearchSetNodeStatusRequest> CreateSetNodeStatusRequest(
      const Connection& con, const String& state, const String& durability) override;
  std::shared_ptr<basalt::search::ISearchCheckpointRequest> CreateCheckpointRequest(
      const Connection& con) override;
  std::shared_ptr<basalt::search::ISearchLogAnalysisRequest> CreateLogAnalysisRequest(
      const Connection& con, int startYear, int startMonth, int startDay, int endYear, int endMonth,
      int endDay) override;
  std::shared_ptr<basalt::search::ISearchPingRequest> CreatePingRequest(
      const Connection& con) override;

  Analysis CreateRollupAnalysis(const Strings& fields, int numGroups, bool useTermFrequency,
                                bool normalizeScore, bool useIDFWeighting,
                                const String& metric) override;
  Analysis CreateRollupAnalysis(const Strings& fields, int numGroups) override;
  Analysis CreateRollupAnalysis(const String& field, int numGroups, bool useTermFrequency,
                                bool normalizeScore, bool useIDFWeighting,
                                const String& metric) override;
  Analysis CreateRollupAnalysis(const String& field, int numGroups) override;
  Analysis CreateRestrictedRollupAnalysis(const Strings& fields, const Strings& restrictTokens,
                                          bool doInclude, int numGroups, bool normalizeScore,
                                          bool useIDFWeighting) override;
  Analysis CreateRestrictedRollupAnalysis(const Strings& fields, const Strings& restrictTokens,
                                          bool doInclude, int numGroups) override;
  Analysis CreateRestrictedRollupAnalysis(const String& field, const Strings& restrictTokens,
                                          bool doInclude, int numGroups, bool normalizeScore,
                                          bool useIDFWeighting) override;
  Analysis CreateRestrictedRollupAnalysis(const String& field, const Strings& restrictTokens,
                                          bool doInclude, int numGroups) override;
  Analysis CreatePartitionAnalysis(const Strings& fields, int numGroups) override;
  Analysis CreatePartitionAnalysis(const String& field, int numGroups) override;
  Analysis CreateClusterAnalysis(const Strings& fields, int numGroups) override;
  Analysis CreateClusterAnalysis(const String& field, int numGroups) override;
  Analysis CreateClusterAnalysis(const Strings& fields, int numGroups, float backgroundProb,
                                 float maxFrequency) override;
  Analysis CreateClusterAnalysis(const String& field, int numGroups, float backgroundProb,
                                 float maxFrequency) override;

  std::shared_ptr<basalt::search::ISearchPropertyExtractor> CreatePropertyExtractor() override;

 private:
  SearchService() = default;
};

}  // namespace com::brindle::basalt::impl::search

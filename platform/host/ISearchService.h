#pragma once

#include <vector>

#include "platform/host/ISearchBooleanQuery.h"
#include "platform/host/ISearchCheckpointRequest.h"
#include "platform/host/ISearchClusterStatusRequest.h"
#include "platform/host/ISearchConnectionFactory.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchFallbackQuery.h"
#include "platform/host/ISearchGroupingAnalysis.h"
#include "platform/host/ISearchIndexRequest.h"
#include "platform/host/ISearchLogAnalysisRequest.h"
#include "platform/host/ISearchMappingDocSet.h"
#include "platform/host/ISearchMappingIndexRequest.h"
#include "platform/host/ISearchMappingQueryRequest.h"
#include "platform/host/ISearchPingRequest.h"
#include "platform/host/ISearchPooledConnectionFactory.h"
#include "platform/host/ISearchProfileQuery.h"
#include "platform/host/ISearchPropertyExtractor.h"
#include "platform/host/ISearchQuery.h"
#include "platform/host/ISearchQueryRequest.h"
#include "platform/host/ISearchSearchBoxQuery.h"
#include "platform/host/ISearchSetNodeStatusRequest.h"
#include "platform/host/ISearchStatusRequest.h"
#include "platform/host/ISearchTaggedOrQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The entry to the search client, once it has been started: it makes every
// other object of the framework and holds two process-wide settings. Each
// factory builds one new object owned by the caller (the connection factories
// are shared handles); what the object checks, and how it fails, is told on its
// interface. The settings are plain values that callers change from one thread
// at a time.
class ISearchService {
 public:
  virtual ~ISearchService() = default;

  // The most bytes of an external file that one field takes.
  virtual int GetMaxExternalFieldBytes() = 0;
  // Sets the most bytes of an external file that one field takes.
  virtual void SetMaxExternalFieldBytes(int maxNumBytes) = 0;
  // How long index operations wait for searchability by default, in seconds.
  virtual int GetSearchableTimeout() = 0;
  // Sets how long index operations wait for searchability by default, in seconds.
  virtual void SetSearchableTimeout(int timeoutSeconds) = 0;

  // The shared factory of connections to one server.
  virtual std::shared_ptr<ISearchConnectionFactory> GetSingleHostConFactory(const String& host,
                                                                            int port) = 0;
  // The process-wide factory of connections that fail over within a cluster.
  virtual std::shared_ptr<ISearchPooledConnectionFactory> GetClusterFailoverConFactory() = 0;

  // A new, empty mapping doc set.
  virtual std::shared_ptr<ISearchMappingDocSet> CreateMappingDocSet() = 0;
  // A new request that defines and deletes mappings.
  virtual std::shared_ptr<ISearchMappingIndexRequest> CreateMappingIndexRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;
  // A new request that lists mappings.
  virtual std::shared_ptr<ISearchMappingQueryRequest> CreateMappingQueryRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;
  // A new, empty doc set.
  virtual std::shared_ptr<ISearchDocSet> CreateDocSet() = 0;
  // A new request that adds, updates and deletes documents.
  virtual std::shared_ptr<ISearchIndexRequest> CreateIndexRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;

  // A new, empty profile query.
  virtual std::shared_ptr<ISearchProfileQuery> CreateProfileQuery() = 0;
  // A new query parsed from a user's text.
  virtual std::shared_ptr<ISearchSearchBoxQuery> CreateSearchBoxQuery(
      const String& userQuery, const String& searchField, const String& queryLanguage) = 0;
  // A new query parsed from a user's text that also tries looser forms of it.
  virtual std::shared_ptr<ISearchFallbackQuery> CreateFallbackQuery(
      const String& userQuery, const String& searchField, const String& queryLanguage) = 0;
  // A new query for the words of `value` in a field.
  virtual std::shared_ptr<ISearchQuery> CreateTermQuery(const String& searchField,
                                                        const String& value,
                                                        const String& queryLanguage) = 0;
  // A new query that also matches spelling corrections of `query`'s words.
  virtual std::shared_ptr<ISearchQuery> CreateSpellCorrectedQuery(
      const std::shared_ptr<ISearchQuery>& query) = 0;
  // A new query that also matches normalized forms of `query`'s words.
  virtual std::shared_ptr<ISearchQuery> CreateNormQuery(
      const std::shared_ptr<ISearchQuery>& query) = 0;
  // A new query that also matches thesaurus entries of `query`'s words.
  virtual std::shared_ptr<ISearchQuery> CreateThesaurusQuery(
      const std::shared_ptr<ISearchQuery>& query) = 0;
  // A new query for the best bets of an input.
  virtual std::shared_ptr<ISearchQuery> CreateBestBetQuery(const String& input,
                                                           const String& nameSpace) = 0;
  // A new query for the document of an id and type.
  virtual std::shared_ptr<ISearchQuery> CreateKeyQuery(const String& id, const String& type,
                                                       const String& queryLanguage) = 0;
  // A new query for a field whose whole text is `value`.
  virtual std::shared_ptr<ISearchQuery> CreateEntireFieldQuery(const String& fieldName,
                                                               const String& value,
                                                               const String& queryLanguage) = 0;
  // A new query for the documents that have a field.
  virtual std::shared_ptr<ISearchQuery> CreateFieldNameQuery(const String& fieldName) = 0;
  // A new, empty AND query.
  virtual std::shared_ptr<ISearchBooleanQuery> CreateAndQuery() = 0;
  // A new, empty OR query.
  virtual std::shared_ptr<ISearchBooleanQuery> CreateOrQuery() = 0;
  // A new query for the documents that `q` does not match.
  virtual std::shared_ptr<ISearchQuery> CreateNotQuery(const std::shared_ptr<ISearchQuery>& q) = 0;
  // A new, empty tagged OR query.
  virtual std::shared_ptr<ISearchTaggedOrQuery> CreateTaggedOrQuery() = 0;
  // A new query for an integer field below `value` (or equal to it).
  virtual std::shared_ptr<ISearchQuery> CreateLessThanQuery(const String& searchField, int value,
                                                            bool orEqualTo) = 0;
  // A new query for a float field below `value` (or equal to it).
  virtual std::shared_ptr<ISearchQuery> CreateLessThanQuery(const String& searchField, float value,
                                                            bool orEqualTo) = 0;
  // A new query for an integer field above `value` (or equal to it).
  virtual std::shared_ptr<ISearchQuery> CreateGreaterThanQuery(const String& searchField, int value,
                                                               bool orEqualTo) = 0;
  // A new query for a float field above `value` (or equal to it).
  virtual std::shared_ptr<ISearchQuery> CreateGreaterThanQuery(const String& searchField,
                                                               float value, bool orEqualTo) = 0;
  // A new query for an integer field equal to `value`.
  virtual std::shared_ptr<ISearchQuery> CreateEqualsQuery(const String& searchField, int value) = 0;
  // A new query for a float field equal to `value`.
  virtual std::shared_ptr<ISearchQuery> CreateEqualsQuery(const String& searchField,
                                                          float value) = 0;
  // A new query for an integer field between two bounds, each inclusive or exclusive.
  virtual std::shared_ptr<ISearchQuery> CreateRangeQuery(const String& searchField, int lowerBound,
                                                         bool lowerBoundExclusive, int upperBound,
                                                         bool upperBoundExclusive) = 0;
  // A new query for a float field between two bounds, each inclusive or exclusive.
  virtual std::shared_ptr<ISearchQuery> CreateRangeQuery(const String& searchField,
                                                         float lowerBound, bool lowerBoundExclusive,
                                                         float upperBound,
                                                         bool upperBoundExclusive) = 0;

  // A new request that runs `query` over `con`.
  virtual std::shared_ptr<ISearchQueryRequest> CreateQueryRequest(
      const std::shared_ptr<ISearchConnection>& con,
      const std::shared_ptr<ISearchQuery>& query) = 0;
  // A new request for a node's report on itself.
  virtual std::shared_ptr<ISearchStatusRequest> CreateStatusRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;
  // A new request for a report on the cluster.
  virtual std::shared_ptr<ISearchClusterStatusRequest> CreateClusterStatusRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;
  // A new request that changes a node's state.
  virtual std::shared_ptr<ISearchSetNodeStatusRequest> CreateSetNodeStatusRequest(
      const std::shared_ptr<ISearchConnection>& con, const String& state,
      const String& durability) = 0;
  // A new request that works on checkpoints.
  virtual std::shared_ptr<ISearchCheckpointRequest> CreateCheckpointRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;
  // A new request that analyses a node's query logs from one day to another.
  virtual std::shared_ptr<ISearchLogAnalysisRequest> CreateLogAnalysisRequest(
      const std::shared_ptr<ISearchConnection>& con, int startYear, int startMonth, int startDay,
      int endYear, int endMonth, int endDay) = 0;
  // A new request that checks that a node answers.
  virtual std::shared_ptr<ISearchPingRequest> CreatePingRequest(
      const std::shared_ptr<ISearchConnection>& con) = 0;

  // A new rollup analysis of fields, with every option.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRollupAnalysis(
      const std::vector<String>& fields, int numGroups, bool useTermFrequency, bool normalizeScore,
      bool useIDFWeighting, const String& metric) = 0;
  // A new rollup analysis of fields, with normalized scores and nothing else.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRollupAnalysis(
      const std::vector<String>& fields, int numGroups) = 0;
  // A new rollup analysis of one field, with every option.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRollupAnalysis(
      const String& field, int numGroups, bool useTermFrequency, bool normalizeScore,
      bool useIDFWeighting, const String& metric) = 0;
  // A new rollup analysis of one field, with normalized scores and nothing else.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRollupAnalysis(const String& field,
                                                                        int numGroups) = 0;
  // A new rollup analysis of fields that takes in or leaves out some tokens, with every option.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRestrictedRollupAnalysis(
      const std::vector<String>& fields, const std::vector<String>& restrictTokens, bool doInclude,
      int numGroups, bool normalizeScore, bool useIDFWeighting) = 0;
  // A new rollup analysis of fields that takes in or leaves out some tokens.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRestrictedRollupAnalysis(
      const std::vector<String>& fields, const std::vector<String>& restrictTokens, bool doInclude,
      int numGroups) = 0;
  // A new rollup analysis of one field that takes in or leaves out some tokens, with every option.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRestrictedRollupAnalysis(
      const String& field, const std::vector<String>& restrictTokens, bool doInclude, int numGroups,
      bool normalizeScore, bool useIDFWeighting) = 0;
  // A new rollup analysis of one field that takes in or leaves out some tokens.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateRestrictedRollupAnalysis(
      const String& field, const std::vector<String>& restrictTokens, bool doInclude,
      int numGroups) = 0;
  // A new partition analysis of fields.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreatePartitionAnalysis(
      const std::vector<String>& fields, int numGroups) = 0;
  // A new partition analysis of one field.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreatePartitionAnalysis(const String& field,
                                                                           int numGroups) = 0;
  // A new cluster analysis of fields.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateClusterAnalysis(
      const std::vector<String>& fields, int numGroups) = 0;
  // A new cluster analysis of one field.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateClusterAnalysis(const String& field,
                                                                         int numGroups) = 0;
  // A new cluster analysis of fields with its background probability and maximum frequency.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateClusterAnalysis(
      const std::vector<String>& fields, int numGroups, float backgroundProb,
      float maxFrequency) = 0;
  // A new cluster analysis of one field with its background probability and maximum frequency.
  virtual std::shared_ptr<ISearchGroupingAnalysis> CreateClusterAnalysis(const String& field,
                                                                         int numGroups,
                                                                         float backgroundProb,
                                                                         float maxFrequency) = 0;

  // A new reader of the document properties of files.
  virtual std::shared_ptr<ISearchPropertyExtractor> CreatePropertyExtractor() = 0;
};

}  // namespace com::brindle::basalt::search

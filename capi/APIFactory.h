/*
 * Declares the static creators and factory getters through which callers obtain client objects
 * without naming most of the concrete classes. The usual path is to get a connection factory,
 * create a query, wrap it or add an analysis as needed, and create a request from a connection and
 * that query. Overloads are chosen by argument type alone, float against std::int32_t or one field
 * against a list, so the static type at the call site decides which object is built.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "capi/core/IQXDocSet.h"
#include "capi/core/IQXMappingDocSet.h"
#include "capi/core/connection/IQXConnectionFactory.h"
#include "capi/core/request/CQXAdminRequests.h"
#include "capi/core/request/CQXCheckpointRequest.h"
#include "capi/core/request/CQXIndexRequest.h"
#include "capi/core/request/CQXLogAnalysisRequest.h"
#include "capi/core/request/CQXMappingIndexRequest.h"
#include "capi/core/request/CQXMappingQueryRequest.h"
#include "capi/core/request/IQXQueryRequest.h"
#include "capi/query/CQXBaseQuery.h"
#include "capi/query/CQXProfileQuery.h"
#include "capi/query/CQXTaggedOrQuery.h"
#include "capi/query/IQXAnalysis.h"
#include "capi/query/IQXQuery.h"

// Only a reference to IQXDoc appears below, so the forward declaration is enough and users of this
// header are spared its definition.
class IQXDoc;

// The one place where the managed layer has the client core make its
// objects. Each creator builds one new object and puts it in the holder
// given first, which the caller owns; when construction fails (a tokenizer
// failure, an unknown language code) the exception passes on and the holder
// is left as it was. Creators that take an inner query over delete it when
// they fail.
//
// The two factory getters answer shared factories that their registry or the
// process own: callers never delete them. Requests keep the connection and
// query they are given, which stay the caller's and must outlive them.
// Stateless; any thread.
class APIFactory {
 public:
  using String = BRSearchUtil::String;
  using Fields = std::vector<String>;

  // Answers a pointer for the given host and port. It must not be put in a unique_ptr like the
  // objects the creators make.
  static IQXConnectionFactory* getSingleHostConFactory(const String& host, int port);
  static IQXConnectionFactory* getClusterFailoverConFactory();

  // Filling a query holder again deletes the query it held. If a request was made from that query,
  // it is then left with a dangling pointer, so use a fresh holder or drop the request first.
  static void createQueryRequest(std::unique_ptr<IQXQueryRequest>& holder,
                                 IQXConnection& connection, IQXQuery& query);
  static void createIndexRequest(std::unique_ptr<IQXIndexRequest>& holder,
                                 IQXConnection& connection);
  static void createStatusRequest(std::unique_ptr<IQXStatusRequest>& holder,
                                  IQXConnection& connection);
  static void createCheckpointRequest(std::unique_ptr<IQXCheckpointRequest>& holder,
                                      IQXConnection& connection);
  static void createClusterStatusRequest(std::unique_ptr<IQXClusterStatusRequest>& holder,
                                         IQXConnection& connection);
  // State and durability are neighbouring strings; exchanging them compiles, so keep to this
  // order.
  static void createSetNodeStatusRequest(std::unique_ptr<IQXSetNodeStatusRequest>& holder,
                                         IQXConnection& connection, const String& state,
                                         const String& durability);
  static void createPingRequest(std::unique_ptr<IQXPingRequest>& holder, IQXConnection& connection);
  static void createPurgeRequest(std::unique_ptr<IQXPurgeRequest>& holder,
                                 IQXConnection& connection);
  static void createSoftResetRequest(std::unique_ptr<IQXSoftResetRequest>& holder,
                                     IQXConnection& connection);
  static void createMappingIndexRequest(std::unique_ptr<IQXMappingIndexRequest>& holder,
                                        IQXConnection& connection);
  static void createMappingQueryRequest(std::unique_ptr<IQXMappingQueryRequest>& holder,
                                        IQXConnection& connection);
  static void createLogAnalysisRequest(std::unique_ptr<IQXLogAnalysisRequest>& holder,
                                       IQXConnection& connection, Date start, Date end);

  // The user's text comes first and the field second, here and in the fallback query. The term and
  // entire-field queries take the field first and the value second. As all of these are strings,
  // the compiler does not notice a mix-up.
  static void createSearchBoxQuery(std::unique_ptr<IQXQuery>& holder, const String& userQuery,
                                   const String& searchField, const String& languageCode);
  static void createFallbackQuery(std::unique_ptr<IQXQuery>& holder, const String& userQuery,
                                  const String& searchField, const String& languageCode);
  static void createTermQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                              const String& value, const String& languageCode);
  static void createBestBetQuery(std::unique_ptr<IQXQuery>& holder, const String& input,
                                 const String& nameSpace);
  // Identifies a document by id and type; the overload below takes the document itself.
  static void createKeyQuery(std::unique_ptr<IQXQuery>& holder, const String& id,
                             const String& type, const String& languageCode);
  static void createKeyQuery(std::unique_ptr<IQXQuery>& holder, const IQXDoc& doc,
                             const String& languageCode);
  static void createEntireFieldQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                     const String& value, const String& languageCode);
  static void createFieldNameQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName);
  // The bound's type picks the overload. An int goes to the std::int32_t version and 2.5f to the
  // float one, but the double literal 2.5 converts equally well to both and is rejected as
  // ambiguous; the same holds for the other numeric queries.
  static void createLessThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  float bound, bool orEqualTo);
  static void createLessThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  std::int32_t bound, bool orEqualTo);
  static void createGreaterThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                     float bound, bool orEqualTo);
  static void createGreaterThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                     std::int32_t bound, bool orEqualTo);
  // Both ends must have the same type. A call with 1 and 2.5f fits neither overload better and
  // does not compile; write 1.0f and 2.5f. The flags mean exclusive, the opposite sense of
  // orEqualTo above, so false, false includes both ends.
  static void createRangeQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                               float lower, bool lowerExclusive, float upper, bool upperExclusive);
  static void createRangeQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                               std::int32_t lower, bool lowerExclusive, std::int32_t upper,
                               bool upperExclusive);
  // Compares with the value as a float. A number that float cannot hold exactly, such as 0.1, has
  // already been rounded to the nearest float when the query is built.
  static void createEqualQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                               float value);
  static void createEqualQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                               std::int32_t value);
  // Takes no operands, and neither does the OR creator; the caller gets a query that knows only
  // its kind.
  static void createAndQuery(std::unique_ptr<IQXQuery>& holder);
  static void createOrQuery(std::unique_ptr<IQXQuery>& holder);
  static void createTaggedOrQuery(std::unique_ptr<CQXTaggedOrQuery>& holder);
  static void createProfileQuery(std::unique_ptr<IQXProfileQuery>& holder);
  // A spelling-correction, normalisation or thesaurus query over inner.
  static void createModifiedQuery(std::unique_ptr<IQXQuery>& holder,
                                  std::unique_ptr<IQXQuery> inner,
                                  CQXBaseQuery::QXModifiedQueryType type);
  // Takes the inner query over, so pass it with std::move. The caller's pointer is empty
  // afterwards, whether the call succeeds or throws.
  static void createNotQuery(std::unique_ptr<IQXQuery>& holder, std::unique_ptr<IQXQuery> inner);

  // numGroups below 1 leaves the group count to the server; an empty metric
  // sets none.
  static void createRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                   const Fields& fields, int numGroups, bool useTermFrequency,
                                   bool normalizeScore, bool useIDFWeighting, const String& metric);
  // Gives the same result as the overload above with a list of one field, including its rules for
  // numGroups and metric.
  static void createRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                   const String& field, int numGroups, bool useTermFrequency,
                                   bool normalizeScore, bool useIDFWeighting, const String& metric);
  // Follows the rollup rule for numGroups, so 0 or a negative number passes no count. The two
  // lists have the same type: first the fields to group by, then the tokens that restrict them.
  static void createRestrictedRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                             const Fields& fields, const Fields& restrictTokens,
                                             bool doInclude, int numGroups, bool normalizeScore,
                                             bool useIDFWeighting);
  static void createRestrictedRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                             const String& field, const Fields& restrictTokens,
                                             bool doInclude, int numGroups, bool normalizeScore,
                                             bool useIDFWeighting);
  // The count is unsigned and is always handed on, even when it is 0; there is no value here that
  // leaves it out. Keep it within the range of int, to which it is converted.
  static void createPartitionAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                      const Fields& fields, unsigned numGroups);
  static void createPartitionAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                      const String& field, unsigned numGroups);
  // Has no overload for a single field; pass a list with one entry, as in Fields{name}.
  static void createClusterAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                    const Fields& fields, unsigned numGroups);

  // Each call makes a new set, and calling it again with the same holder deletes the earlier set
  // along with any pointers into it.
  static void createDocSet(std::unique_ptr<IQXDocSet>& holder);
  static void createMappingDocSet(std::unique_ptr<IQXMappingDocSet>& holder);
};

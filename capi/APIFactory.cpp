/*
 * Turns plain arguments such as field names, bounds and language codes into concrete requests,
 * queries, analyses and document sets, and hands them out through holders that mostly have
 * interface types. A creator first resolves the language code if it takes one, then builds the
 * concrete object, sets options on it where there are any, and passes it to give as the last step.
 * An exception before that step therefore never reaches the holder. Overloads for a single field
 * wrap it in a one-element list and call the overload for several fields. The file keeps no state
 * of its own between calls.
 */
#include "capi/APIFactory.h"

#include "capi/core/CQXDocSet.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXQueryRequest.h"
#include "capi/query/CQXBestBetQuery.h"
#include "capi/query/CQXBooleanQuery.h"
#include "capi/query/CQXClusterAnalysis.h"
#include "capi/query/CQXFallbackQuery.h"
#include "capi/query/CQXKeyQuery.h"
#include "capi/query/CQXModifiedQuery.h"
#include "capi/query/CQXNotQuery.h"
#include "capi/query/CQXPartitionAnalysis.h"
#include "capi/query/CQXRangeQuery.h"
#include "capi/query/CQXRollupAnalysis.h"
#include "capi/query/CQXSearchBoxQuery.h"
#include "capi/query/CQXTermQuery.h"
#include "capi/util/CQXTokenizerConfig.h"

using BRSearchUtil::String;

namespace {

// Gives the creators that take a language code one shared lookup. It catches nothing, so a failed
// lookup goes straight through the creator to its caller, before any query exists.
CQXTokenizerConfig::Language languageOf(const String& code) {
  return CQXTokenizerConfig::getLanguageFromCode(code);
}

// The object is built before the holder is touched, so a failed
// construction leaves the holder as it was.
template <class Holder, class Object>
void give(Holder& holder, std::unique_ptr<Object> object) {
  // The assignment converts from the concrete type to the holder's type and then deletes whatever
  // the holder owned before. That deletion, like the later one of the new object, goes through the
  // holder's type, so an interface used as a holder type needs a virtual destructor.
  holder = std::move(object);
}

// Shared by the four less-than and greater-than creators. Bound is deduced from the argument,
// float or std::int32_t, and picks the matching CQXRangeQuery instantiation, so the two number
// types never mix.
template <class Bound>
std::unique_ptr<IQXQuery> oneSided(const String& fieldName, Bound bound, bool orEqualTo,
                                   bool isLower) {
  // The range query takes an exclusive flag where callers give an inclusive one, hence the
  // negation. For "at most 10" the call is bound 10, orEqualTo true, isLower false, which arrives
  // here as (10, false, false); "greater than 10" arrives as (10, true, true).
  return std::make_unique<CQXRangeQuery<Bound>>(fieldName, bound, !orEqualTo, isLower);
}

// Answers the concrete type rather than the interface, because the caller still has to call its
// setters.
std::unique_ptr<CQXRollupAnalysis> rollup(const APIFactory::Fields& fields, int numGroups) {
  // The count is left out of the constructor call rather than passed as zero or less: 10 selects
  // the two-argument constructor, while 0 and -1 both select the one that takes only the fields.
  if (numGroups >= 1) return std::make_unique<CQXRollupAnalysis>(numGroups, fields);
  return std::make_unique<CQXRollupAnalysis>(fields);
}

}  // namespace

// Forwards to the registry lookup and answers its pointer unchanged. No holder is involved, since
// ownership does not move to the caller.
IQXConnectionFactory* APIFactory::getSingleHostConFactory(const String& host, int port) {
  return CQXSingleHostConFactory::getFactory(host, port);
}

IQXConnectionFactory* APIFactory::getClusterFailoverConFactory() {
  // Takes the address of the single instance, so the answer is never null and is the same pointer
  // on each call.
  return &CQXClusterFailoverConFactory::getInstance();
}

// Both the connection and the query come in by reference and are passed on as addresses. Nothing
// is copied or taken over here, in contrast to the creators that accept an inner query as a
// unique_ptr.
void APIFactory::createQueryRequest(std::unique_ptr<IQXQueryRequest>& holder,
                                    IQXConnection& connection, IQXQuery& query) {
  give(holder, std::make_unique<CQXQueryRequest>(&connection, &query));
}

void APIFactory::createIndexRequest(std::unique_ptr<IQXIndexRequest>& holder,
                                    IQXConnection& connection) {
  give(holder, std::make_unique<CQXIndexRequest>(&connection));
}

void APIFactory::createStatusRequest(std::unique_ptr<IQXStatusRequest>& holder,
                                     IQXConnection& connection) {
  give(holder, std::make_unique<CQXStatusRequest>(&connection));
}

void APIFactory::createCheckpointRequest(std::unique_ptr<IQXCheckpointRequest>& holder,
                                         IQXConnection& connection) {
  give(holder, std::make_unique<CQXCheckpointRequest>(&connection));
}

void APIFactory::createClusterStatusRequest(std::unique_ptr<IQXClusterStatusRequest>& holder,
                                            IQXConnection& connection) {
  give(holder, std::make_unique<CQXClusterStatusRequest>(&connection));
}

// State and durability are passed on as given; this function does not check them against any list
// of permitted values.
void APIFactory::createSetNodeStatusRequest(std::unique_ptr<IQXSetNodeStatusRequest>& holder,
                                            IQXConnection& connection, const String& state,
                                            const String& durability) {
  give(holder, std::make_unique<CQXSetNodeStatusRequest>(&connection, state, durability));
}

void APIFactory::createPingRequest(std::unique_ptr<IQXPingRequest>& holder,
                                   IQXConnection& connection) {
  give(holder, std::make_unique<CQXPingRequest>(&connection));
}

void APIFactory::createPurgeRequest(std::unique_ptr<IQXPurgeRequest>& holder,
                                    IQXConnection& connection) {
  give(holder, std::make_unique<CQXPurgeRequest>(&connection));
}

void APIFactory::createSoftResetRequest(std::unique_ptr<IQXSoftResetRequest>& holder,
                                        IQXConnection& connection) {
  give(holder, std::make_unique<CQXSoftResetRequest>(&connection));
}

void APIFactory::createMappingIndexRequest(std::unique_ptr<IQXMappingIndexRequest>& holder,
                                           IQXConnection& connection) {
  give(holder, std::make_unique<CQXMappingIndexRequest>(&connection));
}

void APIFactory::createMappingQueryRequest(std::unique_ptr<IQXMappingQueryRequest>& holder,
                                           IQXConnection& connection) {
  give(holder, std::make_unique<CQXMappingQueryRequest>(&connection));
}

void APIFactory::createLogAnalysisRequest(std::unique_ptr<IQXLogAnalysisRequest>& holder,
                                          IQXConnection& connection, Date start, Date end) {
  give(holder, std::make_unique<CQXLogAnalysisRequest>(&connection, start, end));
}

void APIFactory::createSearchBoxQuery(std::unique_ptr<IQXQuery>& holder, const String& userQuery,
                                      const String& searchField, const String& languageCode) {
  // Resolving the code on its own line fixes the order: the lookup has succeeded before the
  // query's constructor starts. The other creators with a language code follow the same pattern.
  const auto language = languageOf(languageCode);
  give(holder,
       std::make_unique<CQXSearchBoxQuery>(userQuery, searchField, language, 0, true, true, true));
}

// Passes the same text, field, language and 0 as the search box creator, but without the three
// flags that follow there.
void APIFactory::createFallbackQuery(std::unique_ptr<IQXQuery>& holder, const String& userQuery,
                                     const String& searchField, const String& languageCode) {
  const auto language = languageOf(languageCode);
  give(holder, std::make_unique<CQXFallbackQuery>(userQuery, searchField, language, 0));
}

void APIFactory::createTermQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                 const String& value, const String& languageCode) {
  const auto language = languageOf(languageCode);
  give(holder, std::make_unique<CQXTermQuery>(fieldName, value, language));
}

// Takes no language code, so no lookup can fail here; only building the query itself can throw.
void APIFactory::createBestBetQuery(std::unique_ptr<IQXQuery>& holder, const String& input,
                                    const String& nameSpace) {
  give(holder, std::make_unique<CQXBestBetQuery>(input, nameSpace));
}

void APIFactory::createKeyQuery(std::unique_ptr<IQXQuery>& holder, const String& id,
                                const String& type, const String& languageCode) {
  const auto language = languageOf(languageCode);
  give(holder, std::make_unique<CQXKeyQuery>(id, type, language));
}

// Takes the key from a document instead of an id and type pair. The document is only borrowed by
// reference, and the language still comes from the separate code, not from an argument of the
// document.
void APIFactory::createKeyQuery(std::unique_ptr<IQXQuery>& holder, const IQXDoc& doc,
                                const String& languageCode) {
  const auto language = languageOf(languageCode);
  give(holder, std::make_unique<CQXKeyQuery>(doc, language));
}

void APIFactory::createEntireFieldQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                        const String& value, const String& languageCode) {
  const auto language = languageOf(languageCode);
  give(holder, std::make_unique<CQXEntireFieldQuery>(fieldName, value, language));
}

void APIFactory::createFieldNameQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName) {
  give(holder, std::make_unique<CQXFieldNameQuery>(fieldName));
}

// Builds a range with only an upper end: isLower is false. With bound 2.5 and orEqualTo false the
// query gets (2.5, true, false), so 2.5 itself is left out.
void APIFactory::createLessThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                     float bound, bool orEqualTo) {
  give(holder, oneSided(fieldName, bound, orEqualTo, false));
}

void APIFactory::createLessThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                     std::int32_t bound, bool orEqualTo) {
  give(holder, oneSided(fieldName, bound, orEqualTo, false));
}

// Mirrors the less-than creator with isLower true, which makes the bound the lower end of the
// range. Swapping this one flag would reverse the comparison without any compile error.
void APIFactory::createGreaterThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                        float bound, bool orEqualTo) {
  give(holder, oneSided(fieldName, bound, orEqualTo, true));
}

void APIFactory::createGreaterThanQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                        std::int32_t bound, bool orEqualTo) {
  give(holder, oneSided(fieldName, bound, orEqualTo, true));
}

// Here the flags already say exclusive and go through as they are, unlike orEqualTo in the
// one-sided creators, which is negated. A range from 1 up to but not including 5 is passed as (1,
// false, 5, true).
void APIFactory::createRangeQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  float lower, bool lowerExclusive, float upper,
                                  bool upperExclusive) {
  give(holder, std::make_unique<CQXFloatRangeQuery>(fieldName, lower, lowerExclusive, upper,
                                                    upperExclusive));
}

void APIFactory::createRangeQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  std::int32_t lower, bool lowerExclusive, std::int32_t upper,
                                  bool upperExclusive) {
  give(holder, std::make_unique<CQXInt32RangeQuery>(fieldName, lower, lowerExclusive, upper,
                                                    upperExclusive));
}

// Equality is a closed range whose two ends are the same value: 5 becomes (5, false, 5, false),
// that is 5 <= x <= 5. Both flags have to stay false, as an exclusive end would shut out the only
// value in the range.
void APIFactory::createEqualQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  float value) {
  give(holder, std::make_unique<CQXFloatRangeQuery>(fieldName, value, false, value, false));
}

void APIFactory::createEqualQuery(std::unique_ptr<IQXQuery>& holder, const String& fieldName,
                                  std::int32_t value) {
  give(holder, std::make_unique<CQXInt32RangeQuery>(fieldName, value, false, value, false));
}

// The query is created with its kind alone; operands are not part of this call. The OR creator
// differs only in the constant.
void APIFactory::createAndQuery(std::unique_ptr<IQXQuery>& holder) {
  give(holder, std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::AND_QUERY));
}

void APIFactory::createOrQuery(std::unique_ptr<IQXQuery>& holder) {
  give(holder, std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::OR_QUERY));
}

// The holder has the concrete type here, so the caller can use members of CQXTaggedOrQuery without
// a cast.
void APIFactory::createTaggedOrQuery(std::unique_ptr<CQXTaggedOrQuery>& holder) {
  give(holder, std::make_unique<CQXTaggedOrQuery>(0));
}

void APIFactory::createProfileQuery(std::unique_ptr<IQXProfileQuery>& holder) {
  give(holder, std::make_unique<CQXProfileQuery>());
}

// The inner query arrives by value, so the caller's pointer is already empty when this body
// starts. A caller may therefore wrap in place by passing the same holder twice, the second time
// through std::move: the old query becomes the inner one and the wrapper takes its place. If
// construction then fails, that holder stays empty.
void APIFactory::createModifiedQuery(std::unique_ptr<IQXQuery>& holder,
                                     std::unique_ptr<IQXQuery> inner,
                                     CQXBaseQuery::QXModifiedQueryType type) {
  give(holder, std::make_unique<CQXModifiedQuery>(std::move(inner), type));
}

void APIFactory::createNotQuery(std::unique_ptr<IQXQuery>& holder,
                                std::unique_ptr<IQXQuery> inner) {
  // The wrapper's constructor receives the inner query as an rvalue, so ownership moves with it
  // and no second owner remains.
  give(holder, std::make_unique<CQXNotQuery>(std::move(inner)));
}

void APIFactory::createRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                      const Fields& fields, int numGroups, bool useTermFrequency,
                                      bool normalizeScore, bool useIDFWeighting,
                                      const String& metric) {
  // The analysis stays in a local pointer of the concrete type while its options are set. Should a
  // setter throw, this pointer frees the half-configured object and the holder keeps its old
  // content.
  auto analysis = rollup(fields, numGroups);
  analysis->setUseTermFrequency(useTermFrequency);
  analysis->setNormalizeScore(normalizeScore);
  analysis->setUseIDFWeighting(useIDFWeighting);
  // An empty metric means that the setter is not called at all, so the analysis keeps whatever its
  // constructor chose.
  if (metric.getLength() != 0) analysis->setMetric(metric);
  give(holder, std::move(analysis));
}

void APIFactory::createRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                      const String& field, int numGroups, bool useTermFrequency,
                                      bool normalizeScore, bool useIDFWeighting,
                                      const String& metric) {
  // Wrapping the name in Fields selects the overload for several fields, so the group count and
  // metric rules exist in one place and this call does not recurse into itself.
  createRollupAnalysis(holder, Fields{field}, numGroups, useTermFrequency, normalizeScore,
                       useIDFWeighting, metric);
}

void APIFactory::createRestrictedRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                                const Fields& fields, const Fields& restrictTokens,
                                                bool doInclude, int numGroups, bool normalizeScore,
                                                bool useIDFWeighting) {
  // Applies the same threshold as rollup: 1 or more passes the count, 0 or less selects the
  // constructor without it. Both branches give the same pointer type, which the conditional
  // expression needs. The tokens and doInclude go along in either case.
  auto analysis = numGroups >= 1 ? std::make_unique<CQXRestrictedRollupAnalysis>(
                                       numGroups, fields, restrictTokens, doInclude)
                                 : std::make_unique<CQXRestrictedRollupAnalysis>(
                                       fields, restrictTokens, doInclude);
  // Only these two options are set; the signature has no term frequency flag or metric, so those
  // stay as the constructor left them.
  analysis->setNormalizeScore(normalizeScore);
  analysis->setUseIDFWeighting(useIDFWeighting);
  give(holder, std::move(analysis));
}

void APIFactory::createRestrictedRollupAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                                const String& field, const Fields& restrictTokens,
                                                bool doInclude, int numGroups, bool normalizeScore,
                                                bool useIDFWeighting) {
  createRestrictedRollupAnalysis(holder, Fields{field}, restrictTokens, doInclude, numGroups,
                                 normalizeScore, useIDFWeighting);
}

void APIFactory::createPartitionAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                         const Fields& fields, unsigned numGroups) {
  // The count is always passed on, so 0 arrives as 0 and does not mean "leave it out" as it does
  // for rollups. The constructor takes an int, and the cast keeps the value exact up to
  // 2147483647.
  give(holder, std::make_unique<CQXPartitionAnalysis>(static_cast<int>(numGroups), fields));
}

void APIFactory::createPartitionAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                         const String& field, unsigned numGroups) {
  createPartitionAnalysis(holder, Fields{field}, numGroups);
}

// Handles the count as the partition creator does, with no special case for 0.
void APIFactory::createClusterAnalysis(std::unique_ptr<IQXGroupingAnalysis>& holder,
                                       const Fields& fields, unsigned numGroups) {
  give(holder, std::make_unique<CQXClusterAnalysis>(static_cast<int>(numGroups), fields));
}

void APIFactory::createDocSet(std::unique_ptr<IQXDocSet>& holder) {
  give(holder, std::make_unique<CQXDocSet>());
}

void APIFactory::createMappingDocSet(std::unique_ptr<IQXMappingDocSet>& holder) {
  give(holder, std::make_unique<CQXMappingDocSet>());
}

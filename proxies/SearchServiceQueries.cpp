#include "proxies/PQXBestBetQuery.h"
#include "proxies/PQXBooleanQuery.h"
#include "proxies/PQXEntireFieldQuery.h"
#include "proxies/PQXFallbackQuery.h"
#include "proxies/PQXFieldNameQuery.h"
#include "proxies/PQXKeyQuery.h"
#include "proxies/PQXModifiedQuery.h"
#include "proxies/PQXNotQuery.h"
#include "proxies/PQXProfileQuery.h"
#include "proxies/PQXRangeQuery.h"
#include "proxies/PQXSearchBoxQuery.h"
#include "proxies/PQXTaggedOrQuery.h"
#include "proxies/PQXTermQuery.h"
#include "proxies/SearchService.h"

// The service's query factories: one construction each; the checks are the
// constructors'.
namespace com::brindle::basalt::impl::search {

using Query = SearchService::Query;

std::shared_ptr<basalt::search::ISearchProfileQuery> SearchService::CreateProfileQuery() {
  return std::make_shared<PQXProfileQuery>();
}

std::shared_ptr<basalt::search::ISearchSearchBoxQuery> SearchService::CreateSearchBoxQuery(
    const String& userQuery, const String& searchField, const String& queryLanguage) {
  return std::make_shared<PQXSearchBoxQuery>(userQuery, searchField, queryLanguage);
}

std::shared_ptr<basalt::search::ISearchFallbackQuery> SearchService::CreateFallbackQuery(
    const String& userQuery, const String& searchField, const String& queryLanguage) {
  return std::make_shared<PQXFallbackQuery>(userQuery, searchField, queryLanguage);
}

Query SearchService::CreateTermQuery(const String& searchField, const String& value,
                                     const String& queryLanguage) {
  return std::make_shared<PQXTermQuery>(searchField, value, queryLanguage);
}

Query SearchService::CreateSpellCorrectedQuery(const Query& query) {
  return std::make_shared<PQXModifiedQuery>(query, PQXModifiedQuery::SPELLCORRECT);
}

Query SearchService::CreateNormQuery(const Query& query) {
  return std::make_shared<PQXModifiedQuery>(query, PQXModifiedQuery::NORM);
}

Query SearchService::CreateThesaurusQuery(const Query& query) {
  return std::make_shared<PQXModifiedQuery>(query, PQXModifiedQuery::THESAURUS);
}

Query SearchService::CreateBestBetQuery(const String& input, const String& nameSpace) {
  return std::make_shared<PQXBestBetQuery>(input, nameSpace);
}

Query SearchService::CreateKeyQuery(const String& id, const String& type,
                                    const String& queryLanguage) {
  return std::make_shared<PQXKeyQuery>(id, type, queryLanguage);
}

Query SearchService::CreateEntireFieldQuery(const String& fieldName, const String& value,
                                            const String& queryLanguage) {
  return std::make_shared<PQXEntireFieldQuery>(fieldName, value, queryLanguage);
}

Query SearchService::CreateFieldNameQuery(const String& fieldName) {
  return std::make_shared<PQXFieldNameQuery>(fieldName);
}

std::shared_ptr<basalt::search::ISearchBooleanQuery> SearchService::CreateAndQuery() {
  return std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::AND_QUERY);
}

std::shared_ptr<basalt::search::ISearchBooleanQuery> SearchService::CreateOrQuery() {
  return std::make_shared<PQXBooleanQuery>(PQXBooleanQuery::OR_QUERY);
}

Query SearchService::CreateNotQuery(const Query& q) { return std::make_shared<PQXNotQuery>(q); }

std::shared_ptr<basalt::search::ISearchTaggedOrQuery> SearchService::CreateTaggedOrQuery() {
  return std::make_shared<PQXTaggedOrQuery>();
}

Query SearchService::CreateLessThanQuery(const String& searchField, int value, bool orEqualTo) {
  return std::make_shared<PQXInt32RangeQuery>(searchField, value, false, orEqualTo);
}

Query SearchService::CreateLessThanQuery(const String& searchField, float value, bool orEqualTo) {
  return std::make_shared<PQXFloatRangeQuery>(searchField, value, false, orEqualTo);
}

Query SearchService::CreateGreaterThanQuery(const String& searchField, int value, bool orEqualTo) {
  return std::make_shared<PQXInt32RangeQuery>(searchField, value, true, orEqualTo);
}

Query SearchService::CreateGreaterThanQuery(const String& searchField, float value,
                                            bool orEqualTo) {
  return std::make_shared<PQXFloatRangeQuery>(searchField, value, true, orEqualTo);
}

Query SearchService::CreateEqualsQuery(const String& searchField, int value) {
  return std::make_shared<PQXInt32RangeQuery>(searchField, value, false, value, false);
}

Query SearchService::CreateEqualsQuery(const String& searchField, float value) {
  return std::make_shared<PQXFloatRangeQuery>(searchField, value, false, value, false);
}

Query SearchService::CreateRangeQuery(const String& searchField, int lowerBound,
                                      bool lowerBoundExclusive, int upperBound,
                                      bool upperBoundExclusive) {
  return std::make_shared<PQXInt32RangeQuery>(searchField, lowerBound, lowerBoundExclusive,
                                              upperBound, upperBoundExclusive);
}

Query SearchService::CreateRangeQuery(const String& searchField, float lowerBound,
                                      bool lowerBoundExclusive, float upperBound,
                                      bool upperBoundExclusive) {
  return std::make_shared<PQXFloatRangeQuery>(searchField, lowerBound, lowerBoundExclusive,
                                              upperBound, upperBoundExclusive);
}

}  // namespace com::brindle::basalt::impl::search

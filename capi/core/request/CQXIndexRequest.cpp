/*
 * Every doc-set change takes one path and differs only in its command word: a writer sends the doc
 * set, a parser fills the response, the searchable wait runs, and failed conversions are raised
 * last. Deletion by query sends a one-line command and ends in the same wait. Profiling leaves the
 * index alone: it runs a query built from the profile and the documents' keys, and wraps the
 * answer.
 */
#include "capi/core/request/CQXIndexRequest.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/request/CQXAdminExchange.h"
#include "capi/core/request/CQXDocSetWriter.h"
#include "capi/core/request/CQXQueryRequest.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/query/CQXBooleanQuery.h"
#include "capi/query/CQXTermQuery.h"

using BRSearchUtil::String;

namespace {

// Indexed by UpdateMode, so the order must follow the enum values 0, 1 and 2.
constexpr const char* kUpdateWords[] = {"UPDATE", "UPDATEADDALL", "UPDATEEXISTING"};

// (@id AND @type) of one document, in English as the server stores them.
std::unique_ptr<IQXQuery> keyClause(const IQXDoc& doc) {
  auto both = std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::AND_QUERY);
  both->addClause(std::make_unique<CQXTermQuery>("@id", doc.getId(), CQXTokenizerConfig::ENGLISH));
  both->addClause(
      std::make_unique<CQXTermQuery>("@type", doc.getType(), CQXTokenizerConfig::ENGLISH));
  return both;
}

}  // namespace

std::unique_ptr<IQXIndexResponse> CQXIndexRequest::add(IQXDocSet& docSet) {
  return changeDocSet(docSet, "ADD");
}

std::unique_ptr<IQXIndexResponse> CQXIndexRequest::deleteDocSet(IQXDocSet& docSet) {
  return changeDocSet(docSet, "DELETEDOCSET");
}

std::unique_ptr<IQXIndexResponse> CQXIndexRequest::executeUpdate(IQXDocSet& docSet, int mode) {
  // The range test guards the array index: mode 1 picks UPDATEADDALL, while -1 or 3 gives the
  // empty word.
  const bool known = mode >= UPDATE && mode <= UPDATE_EXISTING;
  return changeDocSet(docSet, known ? kUpdateWords[mode] : "");
}

std::unique_ptr<IQXIndexResponse> CQXIndexRequest::changeDocSet(IQXDocSet& docSet,
                                                                const String& command) {
  CQXDocSetWriter writer(docSet, command);
  auto response = std::make_unique<CQXIndexResponse>();
  CQXIndexResponseParser parser(*response);
  sendRequest(*connection, writer, parser);
  waitUntilSearchable(*response);
  // The writer knows its failures only after it has run, hence the test after the exchange.
  // release() hands the response to the exception; otherwise unwinding would delete it here.
  if (!writer.getFailedDocs().empty()) {
    throw EQXIndexRequestConvertException(writer.getConversionMessage(), writer.getFailedDocs(),
                                          response.release());
  }
  return response;
}

std::unique_ptr<IQXIndexResponse> CQXIndexRequest::deleteByQuery(IQXQuery& query) {
  auto response = std::make_unique<CQXIndexResponse>();
  CQXIndexResponseParser parser(*response);
  sendCommand(*connection, String("DELETE ") + query.getQueryString() + "\n", parser);
  waitUntilSearchable(*response);
  return response;
}

void CQXIndexRequest::waitUntilSearchable(IQXIndexResponse& response) {
  // Zero counts as set and is passed on; only a negative value falls back to the global.
  const int seconds = waitSeconds >= 0 ? waitSeconds : apiGlobals.getSearchableTimeout();
  response.isSearchable(*connection, seconds);
}

std::unique_ptr<IQXProfileResponse> CQXIndexRequest::profileExisting(IQXDocSet& docSet,
                                                                     IQXProfileQuery& profile) {
  const int count = profile.getTagCount();
  // Two documents give (id1 AND type1) OR (id2 AND type2), which the outer query then joins to the
  // profile with AND.
  auto any = std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::OR_QUERY);
  for (auto docs = docSet.getIterator(); docs->hasNext();) any->addClause(keyClause(docs->next()));
  // The outer query owns none of its clauses: the profile stays the
  // caller's, and the key clauses go with any.
  CQXBooleanQuery outer(CQXBooleanQuery::AND_QUERY);
  outer.releaseSubqueries();
  outer.addClause(&profile);
  outer.addClause(any.get());
  CQXQueryRequest request(connection, &outer);
  // Still writes " timeout 0" into the command, since the query request tests a flag and not the
  // value.
  request.setServerTimeout(0);
  std::unique_ptr<IQXQueryResponse> answer = request.execute();
  return std::make_unique<CQXProfileResponse>(std::move(answer), static_cast<unsigned>(count));
}

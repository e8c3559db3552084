/*
 * Answers which profile clauses a returned document matched, by looking up the clause's tag on
 * that document.
 */
#include "capi/core/response/CQXProfileResponse.h"

#include "capi/core/CQXDoc.h"

using BRSearchUtil::String;

// The parameter is empty after the move, so the plain pointer is taken from owned, which must stay
// declared first.
CQXProfileResponse::CQXProfileResponse(std::unique_ptr<IQXQueryResponse> queryResponse,
                                       unsigned numQueries)
    : owned(std::move(queryResponse)), queryResponse(owned.get()), numQueries(numQueries) {}

bool CQXProfileResponse::matchedQuery(const String& id, const String& type,
                                      unsigned queryNumber) const {
  if (queryNumber >= numQueries) return false;
  IQXDocSet* docSet = queryResponse->getDocSet();
  if (docSet == nullptr || !docSet->contains(id, type)) return false;
  const auto& doc = dynamic_cast<const CQXDoc&>(docSet->get(id, type));
  // Clause 2 is tag "t2".
  return doc.hasTag(String("t") + String(queryNumber));
}

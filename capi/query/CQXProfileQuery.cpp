/*
 * Gives each clause the next numbered tag and leaves storage and writing to the tagged OR.
 */
#include "capi/query/CQXProfileQuery.h"

using BRSearchUtil::String;

CQXProfileQuery::CQXProfileQuery() : CQXTaggedOrQuery(0) {}

CQXProfileQuery::~CQXProfileQuery() = default;

String CQXProfileQuery::nextTag() const { return "t" + String(static_cast<unsigned>(tagCount)); }

void CQXProfileQuery::addClause(IQXQuery* query) {
  // A null query uses up no number, so the tags stay without gaps.
  if (!query) return;
  CQXTaggedOrQuery::addClause(query, nextTag());
  ++tagCount;
}

void CQXProfileQuery::addClause(std::unique_ptr<IQXQuery> query) {
  if (!query) return;
  CQXTaggedOrQuery::addClause(std::move(query), nextTag());
  // Counted only after the base has taken the clause: if that throws, the number is still free.
  ++tagCount;
}

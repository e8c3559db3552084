/*
 * Negates one sub-query, in the statement and in the user's wording, and passes flags down to it
 * so that the negated terms are written with the same modifiers.
 */
#include "capi/query/CQXNotQuery.h"

using BRSearchUtil::String;

CQXNotQuery::CQXNotQuery(std::unique_ptr<IQXQuery> query)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE), subQuery(std::move(query)) {}

CQXNotQuery::~CQXNotQuery() {
  // If the sub-query was handed back to the caller, it is released below instead of being deleted
  // with the unique_ptr.
  if (getOwnsSubqueries()) return;
  [[maybe_unused]] IQXQuery* kept = subQuery.release();
}

String CQXNotQuery::getMainStatement() {
  if (!subQuery) return String();
  String text = subQuery->getQueryString();
  // Nothing to negate means no text at all, so that no empty brackets are written. The text "a:b"
  // gives " NOT (a:b )".
  if (text.getLength() == 0) return String();
  return " NOT (" + text + " )";
}

String CQXNotQuery::getUserQuery() {
  if (!subQuery) return String();
  String text = subQuery->getUserQuery();
  if (text.getLength() == 0) return String();
  return " NOT " + text;
}

void CQXNotQuery::setFlag(QXModifiedQueryType type, bool on) {
  CQXBaseQuery::setFlag(type, on);
  if (auto* base = dynamic_cast<CQXBaseQuery*>(subQuery.get())) base->setFlag(type, on);
}

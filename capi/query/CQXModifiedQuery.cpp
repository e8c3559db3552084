/*
 * Wraps one sub-query and leaves the writing of the modifier to it: flags are passed down, and the
 * statement is whatever the sub-query then produces. After construction the stored type serves
 * only the description.
 */
#include "capi/query/CQXModifiedQuery.h"

#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

namespace {

// dynamic_cast yields null for a null pointer as well as for a foreign query class, so neither
// needs a test of its own.
void passFlag(IQXQuery* query, CQXBaseQuery::QXModifiedQueryType type, bool on) {
  if (auto* base = dynamic_cast<CQXBaseQuery*>(query)) base->setFlag(type, on);
}

}  // namespace

CQXModifiedQuery::CQXModifiedQuery(std::unique_ptr<IQXQuery> query, QXModifiedQueryType type)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE), type(type), subQuery(std::move(query)) {
  // Has to read the member: the parameter query is empty once it has been moved from.
  passFlag(subQuery.get(), type, true);
}

CQXModifiedQuery::~CQXModifiedQuery() {
  if (getOwnsSubqueries()) return;
  // Lets go of the pointer without deleting it, because the sub-query now belongs to someone else;
  // otherwise the unique_ptr would delete it.
  [[maybe_unused]] IQXQuery* kept = subQuery.release();
}

String CQXModifiedQuery::getMainStatement() {
  if (!subQuery) throw EQXSyntaxException("ModifiedQuery contains no subquery.");
  return subQuery->getQueryString();
}

// Passes on any flag, not just this query's own modifier. Switching that one off here switches it
// off in the sub-query too.
void CQXModifiedQuery::setFlag(QXModifiedQueryType flagType, bool on) {
  CQXBaseQuery::setFlag(flagType, on);
  passFlag(subQuery.get(), flagType, on);
}

String CQXModifiedQuery::describe() {
  if (!subQuery) return "< empty ModifiedQuery >";
  return getTypeName() + " (" + subQuery->getUserQuery() + ")";
}

String CQXModifiedQuery::getTypeName() {
  const char* name = getModifierName(type);
  return name ? name : "ERROR: UNKNOWN MODIFIED QUERY TYPE";
}

#pragma once

#include <memory>

#include "capi/query/CQXBaseQuery.h"

// A sub-query with a modifier (spell correction, normalisation, related
// terms). The sub-query writes the modifier itself: the constructor sets the
// modifier's flag on it. The statement is the sub-query's complete text;
// without a sub-query asking for it throws EQXSyntaxException
// "ModifiedQuery contains no subquery.".
//
// The sub-query is deleted with this query unless releaseSubqueries was
// called. A sub-query that is not a CQXBaseQuery takes no flags.
class CQXModifiedQuery : public CQXBaseQuery {
 public:
  CQXModifiedQuery(std::unique_ptr<IQXQuery> query, QXModifiedQueryType type);
  ~CQXModifiedQuery() override;

  BRSearchUtil::String getMainStatement() override;
  void setFlag(QXModifiedQueryType flagType, bool on) override;

  // "TYPE (user query)", or "< empty ModifiedQuery >".
  virtual BRSearchUtil::String describe();
  // The modifier's name, or "ERROR: UNKNOWN MODIFIED QUERY TYPE".
  virtual BRSearchUtil::String getTypeName();

 private:
  QXModifiedQueryType type;
  std::unique_ptr<IQXQuery> subQuery;
};

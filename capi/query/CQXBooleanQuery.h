#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "capi/query/CQXBaseQuery.h"

// Clauses joined by one operator: each clause in parentheses, " AND ", " OR ",
// " AND NOT " or " BONUS " between them. One clause is written as it stands,
// none writes nothing, a clause that writes nothing stands as "(null)".
// In English.
//
// Both addClause forms take the clause over; the clauses are deleted with
// the query unless releaseSubqueries was called. setFlag reaches every clause
// that is a CQXBaseQuery.
class CQXBooleanQuery : public CQXBaseQuery {
 public:
  enum QXBooleanQueryType : int {
    AND_QUERY = 0,
    OR_QUERY = 1,
    TAGGED_OR_QUERY = 2,
    AND_NOT_QUERY = 3,
    BONUS_QUERY = 4,
  };

  explicit CQXBooleanQuery(int type);
  ~CQXBooleanQuery() override;

  void addClause(IQXQuery* query) override;
  void addClause(std::unique_ptr<IQXQuery> query) override;
  BRSearchUtil::String getUserQuery() override;
  void setFlag(QXModifiedQueryType flagType, bool on) override;
  BRSearchUtil::String getMainStatement() override;

  // The word between two clauses, or "ERROR: UNKNOWN BOOLEAN QUERY TYPE".
  static const char* getTypeWord(int type);
  int getType() const { return type; }
  size_t getClauseCount() const { return clauses.size(); }

 protected:
  const std::vector<std::unique_ptr<IQXQuery>>& getClauses() const { return clauses; }
  void reserveClauses(size_t count) { clauses.reserve(count); }
  // The clause's text, "null" when it writes nothing.
  static BRSearchUtil::String clauseText(IQXQuery& clause);

 private:
  int type;
  std::vector<std::unique_ptr<IQXQuery>> clauses;
};

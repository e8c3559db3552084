#pragma once

#include <memory>

#include "capi/query/CQXBaseQuery.h"

// The negation of a sub-query: " NOT (" text " )", nothing when the
// sub-query writes nothing. The sub-query is deleted with this query unless
// releaseSubqueries was called.
class CQXNotQuery : public CQXBaseQuery {
 public:
  explicit CQXNotQuery(std::unique_ptr<IQXQuery> query);
  ~CQXNotQuery() override;

  BRSearchUtil::String getMainStatement() override;
  BRSearchUtil::String getUserQuery() override;
  void setFlag(QXModifiedQueryType type, bool on) override;

 private:
  std::unique_ptr<IQXQuery> subQuery;
};

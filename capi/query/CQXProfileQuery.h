#pragma once

#include <memory>

#include "capi/query/CQXTaggedOrQuery.h"
#include "capi/query/IQXProfileQuery.h"

// A tagged OR whose clauses are tagged "t0", "t1", ... in the order added,
// whichever face addClause is called through; the index response reads the
// match of clause i from the field "t" + i. The counter only grows.
class CQXProfileQuery : public IQXProfileQuery, public CQXTaggedOrQuery {
 public:
  CQXProfileQuery();
  ~CQXProfileQuery() override;

  using CQXTaggedOrQuery::addClause;
  void addClause(IQXQuery* query) override;
  void addClause(std::unique_ptr<IQXQuery> query) override;
  int getTagCount() override { return tagCount; }

 private:
  BRSearchUtil::String nextTag() const;

  int tagCount = 0;
};

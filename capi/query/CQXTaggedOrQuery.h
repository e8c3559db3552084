#pragma once

#include <memory>
#include <vector>

#include "capi/query/CQXBooleanQuery.h"

// An OR whose clauses carry tags that the server reports back for the
// documents each clause matched: (a) TAG t0 OR (b) TAG t1. A clause with an
// empty tag writes no TAG part; a single clause is followed by " OR null".
//
// A tag is written as it stands and must be a single safe word: addClause
// refuses another with EQXIllegalArgumentException before it takes anything
// over (the unique_ptr form then destroys the clause it was handed).
class CQXTaggedOrQuery : public CQXBooleanQuery {
 public:
  // Room for capacity clauses when it is 1 or more.
  explicit CQXTaggedOrQuery(int capacity);
  ~CQXTaggedOrQuery() override;

  // Without a tag.
  void addClause(IQXQuery* query) override;
  void addClause(std::unique_ptr<IQXQuery> query) override;
  virtual void addClause(IQXQuery* query, const BRSearchUtil::String& tag);
  virtual void addClause(std::unique_ptr<IQXQuery> query, const BRSearchUtil::String& tag);

  BRSearchUtil::String getMainStatement() override;

  const std::vector<BRSearchUtil::String>& getTags() const { return tags; }

 private:
  std::vector<BRSearchUtil::String> tags;
};

#pragma once

#include "capi/query/CQXBaseQuery.h"

// Query text prepared by the system itself, written exactly as given. It is
// never checked: callers build it from values that they have checked or that
// are their own.
class CQXInternalQuery : public CQXBaseQuery {
 public:
  explicit CQXInternalQuery(const BRSearchUtil::String& rawQuery);

  BRSearchUtil::String getMainStatement() override { return rawQuery; }

 private:
  BRSearchUtil::String rawQuery;
};

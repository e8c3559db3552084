#pragma once

#include "capi/query/IQXQuery.h"

// A query whose clauses are numbered as they are added, so that a reply can
// say which clauses each document matched.
class IQXProfileQuery : public virtual IQXQuery {
 public:
  // The number of clauses added so far.
  virtual int getTagCount() = 0;
};

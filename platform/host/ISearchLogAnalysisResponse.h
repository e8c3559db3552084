#pragma once

#include <vector>

#include "platform/host/DelveRankedQuery.h"
#include "platform/host/DelveStatCollection.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// What a node's query logs say about a range of days. Each call returns new
// values.
class ISearchLogAnalysisResponse : public virtual IDisposable {
 public:
  // The most common queries, most common first.
  virtual std::vector<DelveRankedQuery> GetMostCommonQueries() = 0;
  // The most common queries that found nothing.
  virtual std::vector<DelveRankedQuery> GetMostCommonZeroResultsQueries() = 0;
  // The days whose logs were missing.
  virtual std::vector<String> GetMissingLogs() = 0;
  // Statistics of the number of queries per day.
  virtual DelveStatCollection GetQueriesPerDayStats() = 0;
  // Statistics of how long queries took.
  virtual DelveStatCollection GetQueryDurationsStats() = 0;
};

}  // namespace com::brindle::basalt::search

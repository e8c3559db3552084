#include "proxies/PQXLogAnalysisResponse.h"

namespace com::brindle::basalt::impl::search {

namespace {

using basalt::search::DelveRankedQuery;
using basalt::search::DelveStatCollection;

std::vector<DelveRankedQuery> rankedQueries(const std::vector<RankedQuery>& queries) {
  std::vector<DelveRankedQuery> records;
  records.reserve(queries.size());
  for (const auto& query : queries) {
    records.push_back({QXStringToString(query.query), query.frequency});
  }
  return records;
}

DelveStatCollection statCollection(const StatCollection& stats) {
  return {stats.max, stats.min, stats.mean, stats.stddev};
}

}  // namespace

std::vector<DelveRankedQuery> PQXLogAnalysisResponse::GetMostCommonQueries() {
  return PQXGuarded([&] { return rankedQueries(peer_->getMostCommonQueries()); });
}

std::vector<DelveRankedQuery> PQXLogAnalysisResponse::GetMostCommonZeroResultsQueries() {
  return PQXGuarded([&] { return rankedQueries(peer_->getMostCommonZeroResultsQueries()); });
}

std::vector<basalt::search::String> PQXLogAnalysisResponse::GetMissingLogs() {
  return PQXGuarded([&] { return MakeStringArray(peer_->getMissingLogs()); });
}

DelveStatCollection PQXLogAnalysisResponse::GetQueriesPerDayStats() {
  return PQXGuarded([&] { return statCollection(peer_->getQueriesPerDayStats()); });
}

DelveStatCollection PQXLogAnalysisResponse::GetQueryDurationsStats() {
  return PQXGuarded([&] { return statCollection(peer_->getQueryDurationsStats()); });
}

}  // namespace com::brindle::basalt::impl::search

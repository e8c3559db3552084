#pragma once

#include "capi/core/response/CQXLogAnalysisResponse.h"
#include "platform/host/ISearchLogAnalysisResponse.h"
#include "proxies/PQXOwnedResponse.h"

namespace com::brindle::basalt::impl::search {

// What a node's query logs say about a range of days; owns the native log
// analysis response. Every call returns new arrays and records.
class PQXLogAnalysisResponse : public PQXOwnedResponse<IQXLogAnalysisResponse>,
                               public basalt::search::ISearchLogAnalysisResponse {
 public:
  explicit PQXLogAnalysisResponse(std::unique_ptr<IQXLogAnalysisResponse> response)
      : PQXOwnedResponse(std::move(response)) {}

  std::vector<basalt::search::DelveRankedQuery> GetMostCommonQueries() override;
  std::vector<basalt::search::DelveRankedQuery> GetMostCommonZeroResultsQueries() override;
  std::vector<basalt::search::String> GetMissingLogs() override;
  basalt::search::DelveStatCollection GetQueriesPerDayStats() override;
  basalt::search::DelveStatCollection GetQueryDurationsStats() override;
};

}  // namespace com::brindle::basalt::impl::search

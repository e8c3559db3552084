#include "proxies/PQXAdminRequests.h"
#include "proxies/PQXCheckpointRequest.h"
#include "proxies/PQXLogAnalysisRequest.h"
#include "proxies/PQXPropertyExtractor.h"
#include "proxies/SearchService.h"

// The service's administration and property-extractor factories: one construction each; the checks
// are the constructors'.
namespace com::brindle::basalt::impl::search {

std::shared_ptr<basalt::search::ISearchStatusRequest> SearchService::CreateStatusRequest(
    const Connection& con) {
  return std::make_shared<PQXStatusRequest>(con);
}

std::shared_ptr<basalt::search::ISearchClusterStatusRequest>
SearchService::CreateClusterStatusRequest(const Connection& con) {
  return std::make_shared<PQXClusterStatusRequest>(con);
}

std::shared_ptr<basalt::search::ISearchSetNodeStatusRequest>
SearchService::CreateSetNodeStatusRequest(const Connection& con, const String& state,
                                          const String& durability) {
  return std::make_shared<PQXSetNodeStatusRequest>(con, state, durability);
}

std::shared_ptr<basalt::search::ISearchCheckpointRequest> SearchService::CreateCheckpointRequest(
    const Connection& con) {
  return std::make_shared<PQXCheckpointRequest>(con);
}

std::shared_ptr<basalt::search::ISearchLogAnalysisRequest> SearchService::CreateLogAnalysisRequest(
    const Connection& con, int startYear, int startMonth, int startDay, int endYear, int endMonth,
    int endDay) {
  return std::make_shared<PQXLogAnalysisRequest>(con, startYear, startMonth, startDay, endYear,
                                                 endMonth, endDay);
}

std::shared_ptr<basalt::search::ISearchPingRequest> SearchService::CreatePingRequest(
    const Connection& con) {
  return std::make_shared<PQXPingRequest>(con);
}

std::shared_ptr<basalt::search::ISearchPropertyExtractor> SearchService::CreatePropertyExtractor() {
  return std::make_shared<PQXPropertyExtractor>();
}

}  // namespace com::brindle::basalt::impl::search

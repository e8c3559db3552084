#include "proxies/PQXDocSet.h"
#include "proxies/PQXIndexRequest.h"
#include "proxies/PQXMappingDocSet.h"
#include "proxies/PQXMappingIndexRequest.h"
#include "proxies/PQXMappingQueryRequest.h"
#include "proxies/PQXQueryRequest.h"
#include "proxies/SearchService.h"

// The service's factories of doc sets and of the requests that carry them or
// run a query: one construction each; the checks are the constructors'.
namespace com::brindle::basalt::impl::search {

std::shared_ptr<basalt::search::ISearchMappingDocSet> SearchService::CreateMappingDocSet() {
  return std::make_shared<PQXMappingDocSet>();
}

std::shared_ptr<basalt::search::ISearchMappingIndexRequest>
SearchService::CreateMappingIndexRequest(const Connection& con) {
  return std::make_shared<PQXMappingIndexRequest>(con);
}

std::shared_ptr<basalt::search::ISearchMappingQueryRequest>
SearchService::CreateMappingQueryRequest(const Connection& con) {
  return std::make_shared<PQXMappingQueryRequest>(con);
}

std::shared_ptr<basalt::search::ISearchDocSet> SearchService::CreateDocSet() {
  return std::make_shared<PQXDocSet>();
}

std::shared_ptr<basalt::search::ISearchIndexRequest> SearchService::CreateIndexRequest(
    const Connection& con) {
  return std::make_shared<PQXIndexRequest>(con);
}

std::shared_ptr<basalt::search::ISearchQueryRequest> SearchService::CreateQueryRequest(
    const Connection& con, const Query& query) {
  return std::make_shared<PQXQueryRequest>(con, query);
}

}  // namespace com::brindle::basalt::impl::search

#include "platform/host/XPException.h"
#include "proxies/SearchService.h"

// Factories whose proxies are still being written; each is replaced by its
// construction when the proxy class exists.

namespace com::brindle::basalt::impl::search {

namespace {
[[noreturn]] void notYetAvailable() {
  throw bedrock::util::XPUnsupportedOperationException("Not available in this build.");
}
}  // namespace

std::shared_ptr<basalt::search::ISearchMappingDocSet> SearchService::CreateMappingDocSet() {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchMappingIndexRequest>
SearchService::CreateMappingIndexRequest(const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchMappingQueryRequest>
SearchService::CreateMappingQueryRequest(const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchDocSet> SearchService::CreateDocSet() { notYetAvailable(); }
std::shared_ptr<basalt::search::ISearchIndexRequest> SearchService::CreateIndexRequest(
    const Connection& /*con*/) {
  notYetAvailable();
}
std::shared_ptr<basalt::search::ISearchQueryRequest> SearchService::CreateQueryRequest(
    const Connection& /*con*/, const Query& /*query*/) {
  notYetAvailable();
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXMappingIndexRequest.h"

#include "capi/APIFactory.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXConvertException.h"
#include "proxies/PQXIndexResponse.h"
#include "proxies/PQXMappingDocSet.h"
#include "proxies/PQXRequestPeer.h"

namespace com::brindle::basalt::impl::search {

namespace {

PQXPinned<IQXMappingDocSet> mappingsOf(
    const std::shared_ptr<basalt::search::ISearchDocSet>& docset) {
  return PQXArgumentAs<PQXMappingDocSet>(docset)->Mapping();
}

}  // namespace

using Response = PQXMappingIndexRequest::Response;

PQXMappingIndexRequest::PQXMappingIndexRequest(
    const std::shared_ptr<basalt::search::ISearchConnection>& con) {
  if (!con) {
    throw bedrock::util::XPNullPointerException(
        "Attempt to create MappingIndexRequest with null connection reference.");
  }
  peer_ = PQXGuarded([&] {
    auto connection = PQXRequestConnection(con, nullptr, PQXCastFailure::IllegalArgument,
                                           "Unable to cast connection pointer to PQXConnection.");
    return PQXMakeRequestPeer<IQXMappingIndexRequest>(*connection,
                                                      &APIFactory::createMappingIndexRequest);
  });
}

Response PQXMappingIndexRequest::Define(const DocSet& docset) {
  auto mappings = mappingsOf(docset);
  return PQXGuardedConvert(docset, [&]() -> Response {
    return std::make_shared<PQXIndexResponse>(peer_->define(*mappings));
  });
}

Response PQXMappingIndexRequest::Delete(const DocSet& docset) {
  return PQXGuarded([&]() -> Response {
    return std::make_shared<PQXIndexResponse>(peer_->deleteMappings(*mappingsOf(docset)));
  });
}

void PQXMappingIndexRequest::SetTimeToWaitUntilCompleted(int seconds) {
  peer_->setTimeToWaitUntilCompleted(seconds);
}

int PQXMappingIndexRequest::GetTimeToWaitUntilCompleted() {
  return peer_->getTimeToWaitUntilCompleted();
}

}  // namespace com::brindle::basalt::impl::search

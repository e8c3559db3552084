#include "proxies/PQXMappingQueryRequest.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXQueryResponse.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using Response = PQXMappingQueryRequest::Response;
using String = basalt::search::String;
using Native = IQXMappingQueryRequest;

PQXMappingQueryRequest::PQXMappingQueryRequest(
    const std::shared_ptr<basalt::search::ISearchConnection>& con) {
  auto connection = PQXRequestConnection(
      con, nullptr, PQXCastFailure::Internal,
      "Internal error: PQXMappingQueryRequest constructed with an instance of ISearchConnection "
      "that is not a PQXConnection");
  peer_ = PQXGuarded([&] {
    return PQXMakeRequestPeer<Native>(*connection, &APIFactory::createMappingQueryRequest);
  });
}

void PQXMappingQueryRequest::SetResultLowerBound(int lowerBound) {
  PQXGuarded([&] { peer_->setResultLowerBound(lowerBound); });
}

void PQXMappingQueryRequest::SetResultUpperBound(int upperBound) {
  PQXGuarded([&] { peer_->setResultUpperBound(upperBound); });
}

void PQXMappingQueryRequest::SetServerTimeout(int seconds) {
  PQXGuarded([&] { peer_->setServerTimeout(static_cast<unsigned>(seconds)); });
}

void PQXMappingQueryRequest::SetCustomOnly() {
  PQXGuarded([&] { peer_->setCustomOnly(); });
}

template <class List>
Response PQXMappingQueryRequest::Listing(List list) {
  return PQXGuarded(
      [&]() -> Response { return std::make_shared<PQXQueryResponse>(list(*peer_.Get())); });
}

Response PQXMappingQueryRequest::ListMappings(const String& mapping) {
  return ListMappings(mapping, u"", u"");
}

Response PQXMappingQueryRequest::ListMappings(const String& mapping, const String& input) {
  return ListMappings(mapping, input, u"");
}

Response PQXMappingQueryRequest::ListMappings(const String& mapping, const String& input,
                                              const String& nameSpace) {
  return Listing([&](Native& request) {
    return request.listMappings(ToQXString(mapping), ToQXString(input), ToQXString(nameSpace));
  });
}

Response PQXMappingQueryRequest::ListMappings(const String& mapping, const String& input,
                                              const String& nameSpace, const String& language) {
  return Listing([&](Native& request) {
    return request.listMappings(ToQXString(mapping), ToQXString(input), ToQXString(nameSpace),
                                ToQXString(language));
  });
}

Response PQXMappingQueryRequest::ListBestBetMappingsByTarget(const String& id, const String& type) {
  return ListBestBetMappingsByTarget(id, type, u"");
}

Response PQXMappingQueryRequest::ListBestBetMappingsByTarget(const String& id, const String& type,
                                                             const String& nameSpace) {
  return Listing([&](Native& request) {
    return request.listBestBetMappingsByTarget(ToQXString(id), ToQXString(type),
                                               ToQXString(nameSpace));
  });
}

Response PQXMappingQueryRequest::ListBestBetMappingsByTarget(const String& id, const String& type,
                                                             const String& nameSpace,
                                                             const String& language) {
  return Listing([&](Native& request) {
    return request.listBestBetMappingsByTarget(ToQXString(id), ToQXString(type),
                                               ToQXString(nameSpace), ToQXString(language));
  });
}

}  // namespace com::brindle::basalt::impl::search

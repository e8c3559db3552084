/*
 * Forwards the settings of a search request to its native request and runs it. The constructor
 * builds the native object from the peers of a connection and a query, and the setters reach it
 * through Guarded(), which fetches the peer anew for each call. AddAnalysis() also extends the set
 * of objects the peer depends on. Execute() wraps the native result in a response proxy that gets
 * no lifeline from the request.
 */
#include "proxies/PQXQueryRequest.h"

#include "capi/APIFactory.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXBaseQuery.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXGroupingAnalysis.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXQueryResponse.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {
constexpr const char* kNullPeer = "Peer cannot be null.";
}  // namespace

// Both arguments are cast and their peers fetched before anything native is made, so a bad
// argument leaves no half-built request. The connection is checked first: if both are null, its
// failure is the one reported.
PQXQueryRequest::PQXQueryRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                                 const std::shared_ptr<basalt::search::ISearchQuery>& query) {
  auto connection = PQXArgumentAs<PQXConnection>(con);
  auto baseQuery = PQXArgumentAs<PQXBaseQuery>(query);
  auto nativeConnection = connection->Peer().Get(kNullPeer);
  auto nativeQuery = baseQuery->Peer().Get(kNullPeer);
  peer_ = PQXGuarded([&] {
    std::unique_ptr<IQXQueryRequest> holder;
    APIFactory::createQueryRequest(holder, *nativeConnection, *nativeQuery);
    // The two lifelines tie the request to the objects its native side points at; without them
    // either could be deleted under it.
    return PQXPeer<IQXQueryRequest>::Own(
        std::move(holder), {connection->Peer().Lifeline(), baseQuery->Peer().Lifeline()});
  });
}

template <class Call>
void PQXQueryRequest::Guarded(Call call) {
  // What Get() returns is a temporary that lives to the end of the full expression, so it is held
  // until `call` has returned.
  PQXGuarded([&] { call(*peer_.Get()); });
}

void PQXQueryRequest::AddResultField(const String& fieldName) {
  Guarded([&](IQXQueryRequest& request) { request.addResultField(ToQXString(fieldName)); });
}

void PQXQueryRequest::SetResultLowerBound(int lowerBound) {
  Guarded([&](IQXQueryRequest& request) { request.setResultLowerBound(lowerBound); });
}

void PQXQueryRequest::SetResultUpperBound(int upperBound) {
  Guarded([&](IQXQueryRequest& request) { request.setResultUpperBound(upperBound); });
}

void PQXQueryRequest::SetMaxTermsPerField(int maxTerms) {
  Guarded([&](IQXQueryRequest& request) {
    // The cast does not check the sign: with a 32-bit unsigned, -1 reaches the native request as
    // 4294967295. ShowKWICs(int) and SetServerTimeout() convert in the same way.
    request.setMaxTermsPerField(static_cast<unsigned>(maxTerms));
  });
}

void PQXQueryRequest::ShowKWICs(int contextWindowSize) {
  Guarded([&](IQXQueryRequest& request) {
    request.showKWICs(static_cast<unsigned>(contextWindowSize));
  });
}

void PQXQueryRequest::ShowKWICs() {
  Guarded([](IQXQueryRequest& request) { request.showKWICs(); });
}

void PQXQueryRequest::AddAnalysis(
    const std::shared_ptr<basalt::search::ISearchGroupingAnalysis>& analysis) {
  Guarded([&](IQXQueryRequest& request) {
    auto proxy = PQXArgumentAs<PQXGroupingAnalysis>(analysis);
    auto nativeAnalysis = proxy->Peer().Get();
    // Comes before addAnalysis(), so the native request never holds a pointer that the peer does
    // not yet depend on.
    peer_.DependOn(proxy->Peer());  // the native request only points at it
    request.addAnalysis(&*nativeAnalysis);
  });
}

void PQXQueryRequest::AddLogInfo(const String& key, const String& value) {
  Guarded(
      [&](IQXQueryRequest& request) { request.addLogInfo(ToQXString(key), ToQXString(value)); });
}

void PQXQueryRequest::ClearLogInfo() {
  Guarded([](IQXQueryRequest& request) { request.clearLogInfo(); });
}

void PQXQueryRequest::SetServerTimeout(int seconds) {
  Guarded(
      [&](IQXQueryRequest& request) { request.setServerTimeout(static_cast<unsigned>(seconds)); });
}

void PQXQueryRequest::SetFieldAlias(const String& aliasName) {
  Guarded([&](IQXQueryRequest& request) { request.setFieldAlias(ToQXString(aliasName)); });
}

void PQXQueryRequest::AddFieldAliasEntry(const String& name, float weight) {
  Guarded([&](IQXQueryRequest& request) { request.addFieldAliasEntry(ToQXString(name), weight); });
}

void PQXQueryRequest::SetLexicographicalOrderBy(const String& field, const String& locale,
                                                int numTokens, bool ascending) {
  Guarded([&](IQXQueryRequest& request) {
    request.setLexicographicalOrderBy(ToQXString(field), ToQXString(locale), numTokens, ascending);
  });
}

std::shared_ptr<basalt::search::ISearchQueryResponse> PQXQueryRequest::Execute() {
  // Fetched outside PQXGuarded with its own message, and held by this local until the native
  // execution is over and its result is wrapped.
  auto request = peer_.Get(kNullPeer);
  return PQXGuarded([&]() -> std::shared_ptr<basalt::search::ISearchQueryResponse> {
    return std::make_shared<PQXQueryResponse>(request->execute());
  });
}

}  // namespace com::brindle::basalt::impl::search

#include "proxies/PQXProfileResponse.h"

#include "proxies/PQXGuarded.h"
#include "proxies/PQXQueryResponse.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

std::shared_ptr<PQXQueryResponse> takeQueryResponse(IQXProfileResponse* response) {
  auto* profile = dynamic_cast<CQXProfileResponse*>(response);
  if (profile == nullptr) return nullptr;
  std::unique_ptr<IQXQueryResponse> queryResponse = profile->releaseChildren();
  if (!queryResponse) return nullptr;
  return std::make_shared<PQXQueryResponse>(std::move(queryResponse));
}

}  // namespace

PQXProfileResponse::PQXProfileResponse(std::unique_ptr<IQXProfileResponse> response)
    : queryResponse_(takeQueryResponse(response.get())) {
  auto dependency = queryResponse_ ? queryResponse_->Peer().Lifeline() : nullptr;
  peer_ = PQXPeer<IQXProfileResponse>::Own(std::move(response), {dependency});
}

PQXProfileResponse::~PQXProfileResponse() = default;

int PQXProfileResponse::GetTotal() {
  return PQXGuarded([&] { return peer_->getTotal(); });
}

bool PQXProfileResponse::MatchedQuery(const basalt::search::String& id,
                                      const basalt::search::String& type, int queryNum) {
  return PQXGuarded([&] {
    return peer_->matchedQuery(ToQXString(id), ToQXString(type), static_cast<unsigned>(queryNum));
  });
}

std::shared_ptr<basalt::search::ISearchQueryResponse> PQXProfileResponse::GetQueryResponse() {
  return queryResponse_;
}

}  // namespace com::brindle::basalt::impl::search

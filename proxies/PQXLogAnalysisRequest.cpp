#include "proxies/PQXLogAnalysisRequest.h"

#include "capi/APIFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXLogAnalysisResponse.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

PQXLogAnalysisRequest::PQXLogAnalysisRequest(
    const std::shared_ptr<basalt::search::ISearchConnection>& con, int startYear, int startMonth,
    int startDay, int endYear, int endMonth, int endDay) {
  auto connection = PQXRequestConnection(
      con, "Attempt to construct LogAnalysisRequest with null connection reference.",
      PQXCastFailure::IllegalArgument, "Unable to cast connection reference to PQXConnection.");
  peer_ = PQXGuarded([&] {
    return PQXMakeRequestPeer<IQXLogAnalysisRequest>(
        *connection, &APIFactory::createLogAnalysisRequest, Date{startYear, startMonth, startDay},
        Date{endYear, endMonth, endDay});
  });
}

void PQXLogAnalysisRequest::SetLogDir(const basalt::search::String& logDir) {
  PQXGuarded([&] { peer_->setLogDir(ToQXString(logDir)); });
}

void PQXLogAnalysisRequest::SetQueryTag(const basalt::search::String& queryTag) {
  PQXGuarded([&] { peer_->setQueryTag(ToQXString(queryTag)); });
}

void PQXLogAnalysisRequest::SetNumTopQueries(int numTopQueries) {
  PQXGuarded([&] { peer_->setNumTopQueries(static_cast<unsigned>(numTopQueries)); });
}

std::shared_ptr<basalt::search::ISearchLogAnalysisResponse> PQXLogAnalysisRequest::Execute() {
  return PQXGuarded([&]() -> std::shared_ptr<basalt::search::ISearchLogAnalysisResponse> {
    return std::make_shared<PQXLogAnalysisResponse>(peer_->execute());
  });
}

}  // namespace com::brindle::basalt::impl::search

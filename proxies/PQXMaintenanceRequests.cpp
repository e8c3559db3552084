#include "proxies/PQXMaintenanceRequests.h"

#include "capi/APIFactory.h"
#include "proxies/PQXAdminOutcomeResponses.h"

namespace com::brindle::basalt::impl::search {

using Connection = std::shared_ptr<basalt::search::ISearchConnection>;

PQXPurgeRequest::PQXPurgeRequest(const Connection& con)
    : PQXAdminRequestProxy(con,
                           "Attempt to construct a PurgeRequest with a null connection reference.",
                           &APIFactory::createPurgeRequest) {}

PQXPurgeRequest::~PQXPurgeRequest() = default;

std::shared_ptr<basalt::search::ISearchPurgeResponse> PQXPurgeRequest::Execute() { return Run(); }

PQXSoftResetRequest::PQXSoftResetRequest(const Connection& con)
    : PQXAdminRequestProxy(
          con, "Attempt to construct a SoftResetRequest with a null connection reference.",
          &APIFactory::createSoftResetRequest) {}

PQXSoftResetRequest::~PQXSoftResetRequest() = default;

std::shared_ptr<basalt::search::ISearchSoftResetResponse> PQXSoftResetRequest::Execute() {
  return Run();
}

}  // namespace com::brindle::basalt::impl::search

/*
 * Sends one cluster status request over the given connection and returns its response.
 */
#include "capi/core/connection/ClusterStatusSource.h"

#include "capi/core/request/CQXAdminRequests.h"

std::unique_ptr<IQXClusterStatusResponse> fetchClusterStatus(IQXConnection& connection) {
  return CQXClusterStatusRequest(&connection).execute();
}

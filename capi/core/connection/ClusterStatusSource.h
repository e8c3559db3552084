#pragma once

#include <memory>

class IQXConnection;
class IQXClusterStatusResponse;

// Asks the node behind the connection for the status of its cluster
// ("status cluster") and answers the caller's new response. The request
// itself sits above the connections, so this one function is defined beside
// it; whatever the request throws passes on.
std::unique_ptr<IQXClusterStatusResponse> fetchClusterStatus(IQXConnection& connection);

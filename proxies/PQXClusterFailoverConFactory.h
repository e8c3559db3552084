#pragma once

#include "capi/core/connection/IQXConnectionFactory.h"
#include "platform/host/ISearchPooledConnectionFactory.h"

namespace com::brindle::basalt::impl::search {

// A handle on the one process-wide failover factory: servers added through
// one handle are seen through all. The native factory guards its own lists,
// so any thread may use a handle.
class PQXClusterFailoverConFactory : public basalt::search::ISearchPooledConnectionFactory {
 public:
  PQXClusterFailoverConFactory();

  std::shared_ptr<basalt::search::ISearchConnection> GetConnection() override;
  void SetSoTimeout(int timeoutMilliseconds) override;
  // A null host name -> XPNullPointerException "Attempt to convert a null String".
  void AddServer(const basalt::search::String& hostname, int port) override;
  void RemoveServer(const basalt::search::String& hostname, int port) override;

 private:
  IQXConnectionFactory* peer_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include "capi/core/connection/IQXConnectionFactory.h"
#include "platform/host/ISearchConnectionFactory.h"

namespace com::brindle::basalt::impl::search {

// A handle on the shared native factory of one host and port. The native
// factory lives as long as the process and is never deleted through a handle;
// every handle of one host and port reaches the same factory.
class PQXSingleHostConFactory : public basalt::search::ISearchConnectionFactory {
 public:
  // A null host -> XPNullPointerException "Attempt to convert a null String".
  PQXSingleHostConFactory(const basalt::search::String& host, int port);

  std::shared_ptr<basalt::search::ISearchConnection> GetConnection() override;
  void SetSoTimeout(int timeoutMilliseconds) override;

 private:
  IQXConnectionFactory* peer_;
};

}  // namespace com::brindle::basalt::impl::search

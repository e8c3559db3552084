#pragma once

#include "platform/host/ISearchConnection.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Hands out connections to one search server. Every factory of one host and port
// is a handle on the same shared factory, so a timeout set through one holds for
// all; the factory lives as long as the process and needs no release.
class ISearchConnectionFactory {
 public:
  virtual ~ISearchConnectionFactory() = default;

  // A new connection, owned by the caller.
  virtual std::shared_ptr<ISearchConnection> GetConnection() = 0;
  // Sets the socket timeout, in milliseconds, of the connections made afterwards.
  virtual void SetSoTimeout(int timeoutMilliseconds) = 0;
};

}  // namespace com::brindle::basalt::search

#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "platform/host/ISearchConnection.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// The framework's connection: owns one native connection from the factory
// call that made it until Dispose(). Requests built over it depend on its
// peer, so they keep the native connection alive, and fail with
// XPNullPointerException once it was disposed. Timeouts are milliseconds
// here and microseconds in the native core. One thread at a time.
class PQXConnection : public PQXProxy, public basalt::search::ISearchConnection {
 public:
  explicit PQXConnection(std::unique_ptr<IQXConnection> peer);

  basalt::search::String GetHostName() override;
  int GetPort() override;
  void SetSoTimeout(int timeoutMilliseconds) override;
  int GetSoTimeout() override;
  void Close() override;

  // The native connection, or null after Dispose().
  IQXConnection* GetPeer() const { return peer_.GetPeer(); }
  // The handle that requests over this connection depend on.
  const PQXPeer<IQXConnection>& Peer() const { return peer_; }

 protected:
  void Free() override;

 private:
  PQXPeer<IQXConnection> peer_;
};

}  // namespace com::brindle::basalt::impl::search

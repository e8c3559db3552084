#pragma once

#include <memory>

#include "platform/host/ISearchConnection.h"
#include "proxies/Export.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

class CQXAdminRequest;

namespace com::brindle::basalt::impl::search::searchinternal {

// Sends any command text to a node over a connection proxy, whose native
// connection it keeps alive. The caller answers for the command; only the
// node's own error reports are read back, as framework exceptions. Once the
// connection was disposed Execute() throws XPNullPointerException. One thread
// at a time.
class BASALTSEARCH_API PQXAdminRequest : public PQXProxy {
 public:
  // A connection that is no PQXConnection, null included, throws XPException.
  explicit PQXAdminRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con);
  ~PQXAdminRequest() override;

  void Execute(const basalt::search::String& command);

  // The native request, or null after Dispose() (or its connection's).
  CQXAdminRequest* GetPeer() const;

 protected:
  void Free() override;

 private:
  PQXPeer<CQXAdminRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search::searchinternal

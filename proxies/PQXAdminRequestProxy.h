#pragma once

#include <memory>

#include "platform/host/ISearchConnection.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

class IQXConnection;

namespace com::brindle::basalt::impl::search {

// What the administration requests of a node share (status, cluster status,
// a change of node status, ping, purge and soft reset). Each owns its native
// request, made over a connection proxy whose native connection it keeps
// alive; once that connection was disposed, Execute() throws
// XPNullPointerException. Every Execute() sends the command again and
// returns a new response that the caller owns; native failures arrive as
// framework exceptions. Constructors throw XPNullPointerException for a null
// connection and XPIllegalArgumentException for one that is no
// PQXConnection. One thread at a time.
//
// The members are defined once, for the six requests, in the library, and
// stay inside it: a host reaches a request through its own class and its
// framework interface.
template <class Interface, class Native, class Response>
class PQXAdminRequestProxy : public PQXProxy, public Interface {
 public:
  ~PQXAdminRequestProxy() override;

  // The native request, or null after Dispose() (or its connection's).
  Native* GetPeer() const;

 protected:
  using Create = void (*)(std::unique_ptr<Native>&, IQXConnection&);
  static constexpr const char* kCastMessage =
      "Unable to cast connection reference to PQXConnection.";

  PQXAdminRequestProxy(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                       const char* nullMessage, Create create);
  PQXAdminRequestProxy();

  std::shared_ptr<Response> Run();
  void Free() override;

  PQXPeer<Native> peer_;
};

}  // namespace com::brindle::basalt::impl::search

#pragma once

#include <memory>

#include "platform/host/ISearchConnection.h"
#include "platform/host/XPStringBuilder.h"
#include "proxies/Export.h"

namespace com::brindle::basalt::impl::search {
class PQXConnection;
}

namespace com::brindle::basalt::impl::search::searchinternal {

// Exchanges commands, texts and files with the file-exchange service of the
// node behind a connection proxy. Every operation opens the connection anew,
// runs one exchange and leaves the connection closed, also when it fails;
// the service's status (0 for success) is returned, transport failures arrive
// as framework exceptions. Once the connection was disposed every operation
// throws XPNullPointerException "Connection peer is null.". One thread at a
// time.
class BASALTSEARCH_API PQXQxxSender {
 public:
  // A connection that is no PQXConnection, null included, throws XPException.
  explicit PQXQxxSender(const std::shared_ptr<basalt::search::ISearchConnection>& con);

  // Replaces the text of `response` with the service's answer.
  int SendCommand(const basalt::search::String& request, bedrock::util::XPStringBuilder& response);
  int WaitFor(const basalt::search::String& processID);
  int PutText(const basalt::search::String& message, const basalt::search::String& remotePath);
  int PutFile(const basalt::search::String& localPath, const basalt::search::String& remotePath);
  int GetFile(const basalt::search::String& remotePath, const basalt::search::String& localPath);

 private:
  template <class Exchange>
  int Run(Exchange exchange);

  std::shared_ptr<PQXConnection> con_;
};

}  // namespace com::brindle::basalt::impl::search::searchinternal

/*
 * Runs single exchanges with a node's file service over the connection of a connection proxy. Each
 * operation hands Run() a lambda that converts its strings, calls `open` once and returns the
 * native status. Run() keeps the native connection for that time and owns the sender.
 */
#include "proxies/PQXQxxSender.h"

#include <optional>

#include "capi/core/connection/CQXQxxSender.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXRequestPeer.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search::searchinternal {

using basalt::search::String;

// The null message is nullptr, so a null connection takes the same path as one of a foreign type
// and throws the XPException below.
PQXQxxSender::PQXQxxSender(const std::shared_ptr<basalt::search::ISearchConnection>& con)
    : con_(PQXRequestConnection(
          con, nullptr, PQXCastFailure::Internal,
          "Internal error: PQXQxxSender constructed with an instance of ISearchConnection that "
          "is not a PQXConnection")) {}

// The exchange converts its arguments first and then calls `open`, which
// connects the native sender; the sender closes the connection when Run
// returns or throws.
template <class Exchange>
int PQXQxxSender::Run(Exchange exchange) {
  auto connection = con_->Peer().Get("Connection peer is null.");
  return PQXGuarded([&] {
    // Stays empty until `open` is called, so a failed string conversion never connects. Declared
    // inside the guarded block, it is destroyed before `connection`, which it points at.
    std::optional<CQXQxxSender> sender;
    auto open = [&]() -> CQXQxxSender& { return sender.emplace(&*connection); };
    return exchange(open);
  });
}

int PQXQxxSender::SendCommand(const String& request, bedrock::util::XPStringBuilder& response) {
  return Run([&](auto open) {
    const BRSearchUtil::String command = ToQXString(request);
    BRSearchUtil::String answer;
    const int status = open().sendCommand(command, answer);
    // Reached only when the exchange did not throw, so a transport failure leaves the caller's
    // text as it was. A nonzero status still replaces it.
    response.SetLength(0);
    response.Append(QXStringToString(answer));
    return status;
  });
}

int PQXQxxSender::WaitFor(const String& processID) {
  return Run([&](auto open) {
    const BRSearchUtil::String id = ToQXString(processID);
    return open().waitFor(id);
  });
}

int PQXQxxSender::PutText(const String& message, const String& remotePath) {
  return Run([&](auto open) {
    const BRSearchUtil::String text = ToQXString(message);
    const BRSearchUtil::String remote = ToQXString(remotePath);
    return open().putText(text, remote);
  });
}

int PQXQxxSender::PutFile(const String& localPath, const String& remotePath) {
  return Run([&](auto open) {
    const BRSearchUtil::String local = ToQXString(localPath);
    const BRSearchUtil::String remote = ToQXString(remotePath);
    return open().putFile(local, remote);
  });
}

int PQXQxxSender::GetFile(const String& remotePath, const String& localPath) {
  // Remote path first, the reverse of PutFile().
  return Run([&](auto open) {
    const BRSearchUtil::String remote = ToQXString(remotePath);
    const BRSearchUtil::String local = ToQXString(localPath);
    return open().getFile(remote, local);
  });
}

}  // namespace com::brindle::basalt::impl::search::searchinternal

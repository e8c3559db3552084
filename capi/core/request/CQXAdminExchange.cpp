/*
 * Both entry points end in one short-lived CQXRequestSender; a plain command is first wrapped in a
 * writer on the stack, which lives until the exchange is over.
 */
#include "capi/core/request/CQXAdminExchange.h"

#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXRequestSender.h"
#include "capi/core/connection/CQXStringReader.h"

void sendRequest(IQXConnection& connection, IQXStreamWriter& writer, CQXResponseParser& parser) {
  // The pointer form of the cast gives null for a foreign connection, where a reference cast would
  // throw std::bad_cast.
  auto* impl = dynamic_cast<IQXConnectionImpl*>(&connection);
  if (impl == nullptr) {
    throw EQXIllegalArgumentException("Connection cannot send requests");
  }
  CQXRequestSender(impl, &writer, &parser).send();
}

void sendCommand(IQXConnection& connection, const BRSearchUtil::String& command,
                 CQXResponseParser& parser) {
  CQXStringReader writer(command);
  sendRequest(connection, writer, parser);
}

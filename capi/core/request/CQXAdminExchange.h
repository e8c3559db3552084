#pragma once

#include <memory>

#include "capi/base/IQXStreamWriter.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"

// The one way an administration command travels: the command text as it
// stands (the request sender adds the line end), sent over the connection by
// the request sender, the reply read by the given parser. The sender's
// failures pass on unchanged. A connection that cannot be sent over (not
// made by one of our factories) is EQXIllegalArgumentException.
void sendCommand(IQXConnection& connection, const BRSearchUtil::String& command,
                 CQXResponseParser& parser);
// The same for a request whose text a writer produces (it may be written
// again on each failover).
void sendRequest(IQXConnection& connection, IQXStreamWriter& writer, CQXResponseParser& parser);

// A new response filled from the reply to the command by a parser of the
// given kind. The caller owns the response; it is gone when sending fails.
template <class Response, class Parser>
std::unique_ptr<Response> exchange(IQXConnection& connection, const BRSearchUtil::String& command) {
  auto response = std::make_unique<Response>();
  Parser parser(*response);
  sendCommand(connection, command, parser);
  return response;
}

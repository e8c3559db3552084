/*
 * Turns each administration request into one command text and one exchange over the caller's
 * connection. Requests with a result name a response type and the parser that fills it, and
 * exchange returns the response once the reply is read. Ping and the free-form command use a plain
 * CQXResponseParser that is dropped afterwards, so a failure shows only as an exception.
 */
#include "capi/core/request/CQXAdminRequests.h"

#include "capi/base/CommandValue.h"
#include "capi/core/request/CQXAdminExchange.h"
#include "capi/core/response/CQXDocsetTIDCache.h"

using BRSearchUtil::String;

std::unique_ptr<IQXStatusResponse> CQXStatusRequest::execute() {
  return exchange<CQXStatusResponse, CQXStatusResponseParser>(*connection, "status");
}

std::unique_ptr<CQXClusterStatusResponse> CQXClusterStatusRequest::executeStatus() {
  return exchange<CQXClusterStatusResponse, CQXClusterStatusResponseParser>(*connection,
                                                                            "status cluster");
}

CQXSetNodeStatusRequest::CQXSetNodeStatusRequest(IQXConnection* connection, const String& state,
                                                 const String& durability)
    : connection(connection), state(state), durability(durability) {
  // Both words are checked before they can join a command, where a blank inside one would shift
  // the words after it: state "a b" with durability "c" would send "setnodestatus a b c".
  CommandValue::check(state, CommandValue::WORD, "Node state");
  CommandValue::check(durability, CommandValue::WORD, "Durability");
}

std::unique_ptr<IQXSetNodeStatusResponse> CQXSetNodeStatusRequest::execute() {
  return exchange<CQXSetNodeStatusResponse, CQXSetNodeStatusResponseParser>(
      *connection, String("setnodestatus ") + state + " " + durability);
}

void CQXPingRequest::execute() {
  CQXResponseParser parser;
  sendCommand(*connection, "ping", parser);
}

std::unique_ptr<IQXPurgeResponse> CQXPurgeRequest::execute() {
  return exchange<CQXPurgeResponse, CQXPurgeResponseParser>(*connection, "purge");
}

std::unique_ptr<IQXSoftResetResponse> CQXSoftResetRequest::execute() {
  return exchange<CQXSoftResetResponse, CQXSoftResetResponseParser>(*connection, "softreset");
}

void CQXAdminRequest::execute(const String& command) {
  CQXResponseParser parser;
  sendCommand(*connection, command, parser);
}

// The searchable wait of index responses learns the cluster's id here.
BRSearchUtil::IndexRecordID fetchClusterDocsetTID(IQXConnection& connection) {
  // The response is a temporary that is destroyed at the end of this statement, after the id has
  // been taken from it.
  return CQXClusterStatusRequest(&connection).executeStatus()->getClusterDocsetTID();
}

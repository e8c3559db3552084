/*
 * Two routes lead to run, which trades one command for a filled response. runChecked stays on the
 * caller's connection and turns a reply that reports failure into an exception. runOnCoordinator
 * first spends a cluster status exchange on that connection to find the node to ask, then hands
 * back the reply whatever it says. The coordinator is not remembered, so each abort or status
 * looks it up afresh.
 */
#include "capi/core/request/CQXCheckpointRequest.h"

#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXAdminExchange.h"
#include "capi/core/request/CQXAdminRequests.h"
#include "searchutil/io/SocketUtil.h"

using BRSearchUtil::BRNode;
using BRSearchUtil::String;

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::create(bool readOnly) {
  return runChecked(readOnly ? "CHECKPOINT CREATE READONLY" : "CHECKPOINT CREATE",
                    "Unable to create checkpoint: ");
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::restore(const String& name) {
  // Checked before it joins the command, where a blank would split the name: "a b" would send
  // "CHECKPOINT RESTORE a b".
  CommandValue::check(name, CommandValue::WORD, "Checkpoint name");
  return runChecked(String("CHECKPOINT RESTORE ") + name, "Unable to restore checkpoint: ");
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::commit() {
  return runChecked("CHECKPOINT COMMIT", "Unable to commit checkpoint: ");
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::abort() {
  return runOnCoordinator("CHECKPOINT ABORT");
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::status() {
  return runOnCoordinator("CHECKPOINT STATUS");
}

std::unique_ptr<CQXCheckpointResponse> CQXCheckpointRequest::run(IQXConnection& target,
                                                                 const String& command) {
  return exchange<CQXCheckpointResponse, CQXCheckpointResponseParser>(target, command);
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::runChecked(const String& command,
                                                                        const char* failure) {
  std::unique_ptr<CQXCheckpointResponse> response = run(*connection, command);
  if (!response->requestSuccess()) {
    throw EQXCheckpointException(String(failure) + response->getRequestSuccessMessage());
  }
  return response;
}

std::unique_ptr<IQXCheckpointResponse> CQXCheckpointRequest::runOnCoordinator(
    const String& command) {
  // Owned here, so the coordinator connection is destroyed on return, after run has read the
  // reply.
  std::unique_ptr<IQXConnection> coordinator = getCoordinatorConnection();
  return run(coordinator ? *coordinator : *connection, command);
}

std::unique_ptr<IQXConnection> CQXCheckpointRequest::getCoordinatorConnection() {
  std::unique_ptr<CQXClusterStatusResponse> cluster =
      CQXClusterStatusRequest(connection).executeStatus();
  for (const BRNode& node : cluster->getNodeInfo()) {
    bool createCoordinator = false;
    bool restoreCoordinator = false;
    node.getHeartbeatInfo(nullptr, nullptr, nullptr, &createCoordinator, &restoreCoordinator);
    // The first node with either flag decides; later nodes are not looked at, even when this one
    // has address 0.
    if (!createCoordinator && !restoreCoordinator) continue;
    // A host that did not resolve would lead to this machine.
    if (node.getAddress() == 0) return nullptr;
    // The factory is registered under the dotted-quad text, apart from one made with the node's
    // host name.
    const String host = BRSearchUtil::SocketUtil::convertIPv4ToDottedQuad(node.getAddress());
    // The time-out comes from the shared factory, not from the caller's connection.
    return CQXSingleHostConFactory::getFactory(host, node.getPort())->getConnection();
  }
  return nullptr;
}

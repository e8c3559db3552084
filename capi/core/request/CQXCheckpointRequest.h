#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXCheckpointResponse.h"
#include "searchutil/base/String.h"

// The checkpoint commands: create (optionally read-only), restore (a named
// checkpoint or the latest), commit, abort and status. Create, restore and
// commit go to the request's own node and throw EQXCheckpointException when
// the reply says the request failed; abort and status go to the cluster's
// checkpoint coordinator when the cluster names one, else to the request's
// own node, and never throw for the reply's content. Every response is the
// caller's. The connection is not owned; one thread at a time.
class IQXCheckpointRequest {
 public:
  virtual ~IQXCheckpointRequest() = default;
  virtual std::unique_ptr<IQXCheckpointResponse> create(bool readOnly) = 0;
  // The name is a word of the command: white space, control bytes, double
  // quotes and parentheses are refused with EQXIllegalArgumentException.
  virtual std::unique_ptr<IQXCheckpointResponse> restore(const BRSearchUtil::String& name) = 0;
  virtual std::unique_ptr<IQXCheckpointResponse> restore() = 0;
  virtual std::unique_ptr<IQXCheckpointResponse> commit() = 0;
  virtual std::unique_ptr<IQXCheckpointResponse> abort() = 0;
  virtual std::unique_ptr<IQXCheckpointResponse> status() = 0;
};

class CQXCheckpointRequest : public IQXCheckpointRequest {
 public:
  explicit CQXCheckpointRequest(IQXConnection* connection) : connection(connection) {}

  std::unique_ptr<IQXCheckpointResponse> create(bool readOnly) override;
  std::unique_ptr<IQXCheckpointResponse> restore(const BRSearchUtil::String& name) override;
  std::unique_ptr<IQXCheckpointResponse> restore() override { return restore(""); }
  std::unique_ptr<IQXCheckpointResponse> commit() override;
  std::unique_ptr<IQXCheckpointResponse> abort() override;
  std::unique_ptr<IQXCheckpointResponse> status() override;

  // A new connection to the first node of the cluster status that is a
  // create or restore coordinator, or null when none is (or its host did
  // not resolve). The cluster status's failures pass on.
  std::unique_ptr<IQXConnection> getCoordinatorConnection();

 private:
  std::unique_ptr<CQXCheckpointResponse> run(IQXConnection& target,
                                             const BRSearchUtil::String& command);
  // Runs the command on the own node and throws when the reply says it
  // failed, with `failure` in front of the node's message.
  std::unique_ptr<IQXCheckpointResponse> runChecked(const BRSearchUtil::String& command,
                                                    const char* failure);
  std::unique_ptr<IQXCheckpointResponse> runOnCoordinator(const BRSearchUtil::String& command);

  IQXConnection* connection;
};

#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXAdminResponses.h"
#include "capi/core/response/CQXClusterStatusResponse.h"
#include "capi/core/response/CQXStatusResponse.h"
#include "searchutil/base/String.h"

// The administration requests of one node: its status, the cluster's
// status, a change of the node's status, ping, purge, soft reset, and a
// free-form command. Each execute sends one plain command over the
// connection the request was made with and answers a new response that the
// caller owns; a request may be executed again. The connection is not owned
// and must outlive the request. Sender failures pass on unchanged (see
// CQXRequestSender). One thread at a time.

class IQXStatusRequest {
 public:
  virtual ~IQXStatusRequest() = default;
  virtual std::unique_ptr<IQXStatusResponse> execute() = 0;
};

class IQXClusterStatusRequest {
 public:
  virtual ~IQXClusterStatusRequest() = default;
  virtual std::unique_ptr<IQXClusterStatusResponse> execute() = 0;
};

class IQXSetNodeStatusRequest {
 public:
  virtual ~IQXSetNodeStatusRequest() = default;
  virtual std::unique_ptr<IQXSetNodeStatusResponse> execute() = 0;
};

class IQXPingRequest {
 public:
  virtual ~IQXPingRequest() = default;
  // Succeeds unless sending fails or the node reports an error.
  virtual void execute() = 0;
};

class IQXPurgeRequest {
 public:
  virtual ~IQXPurgeRequest() = default;
  virtual std::unique_ptr<IQXPurgeResponse> execute() = 0;
};

class IQXSoftResetRequest {
 public:
  virtual ~IQXSoftResetRequest() = default;
  virtual std::unique_ptr<IQXSoftResetResponse> execute() = 0;
};

// "status".
class CQXStatusRequest : public IQXStatusRequest {
 public:
  explicit CQXStatusRequest(IQXConnection* connection) : connection(connection) {}
  std::unique_ptr<IQXStatusResponse> execute() override;

 private:
  IQXConnection* connection;
};

// "status cluster". The typed execute serves callers that need the concrete
// response.
class CQXClusterStatusRequest : public IQXClusterStatusRequest {
 public:
  explicit CQXClusterStatusRequest(IQXConnection* connection) : connection(connection) {}
  std::unique_ptr<IQXClusterStatusResponse> execute() override { return executeStatus(); }
  std::unique_ptr<CQXClusterStatusResponse> executeStatus();

 private:
  IQXConnection* connection;
};

// "setnodestatus <state> <durability>". State and durability are words of
// the command, so the constructor refuses, with EQXIllegalArgumentException,
// one that holds white space, a control byte, a double quote or a
// parenthesis; an empty durability is allowed and leaves a trailing blank.
class CQXSetNodeStatusRequest : public IQXSetNodeStatusRequest {
 public:
  CQXSetNodeStatusRequest(IQXConnection* connection, const BRSearchUtil::String& state,
                          const BRSearchUtil::String& durability);
  std::unique_ptr<IQXSetNodeStatusResponse> execute() override;

 private:
  IQXConnection* connection;
  BRSearchUtil::String state;
  BRSearchUtil::String durability;
};

// "ping".
class CQXPingRequest : public IQXPingRequest {
 public:
  explicit CQXPingRequest(IQXConnection* connection) : connection(connection) {}
  void execute() override;

 private:
  IQXConnection* connection;
};

// "purge".
class CQXPurgeRequest : public IQXPurgeRequest {
 public:
  explicit CQXPurgeRequest(IQXConnection* connection) : connection(connection) {}
  std::unique_ptr<IQXPurgeResponse> execute() override;

 private:
  IQXConnection* connection;
};

// "softreset".
class CQXSoftResetRequest : public IQXSoftResetRequest {
 public:
  explicit CQXSoftResetRequest(IQXConnection* connection) : connection(connection) {}
  std::unique_ptr<IQXSoftResetResponse> execute() override;

 private:
  IQXConnection* connection;
};

// Any command text, sent as it stands: the caller answers for it. The reply
// is not read beyond the node's own error reports.
class CQXAdminRequest {
 public:
  explicit CQXAdminRequest(IQXConnection* connection) : connection(connection) {}
  virtual ~CQXAdminRequest() = default;
  virtual void execute(const BRSearchUtil::String& command);

 private:
  IQXConnection* connection;
};

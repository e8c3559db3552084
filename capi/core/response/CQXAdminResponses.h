#pragma once

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"

// The answers to "setnodestatus", "purge" and "softreset": whether the node
// carried the command out, its error message and, for a change of node
// status, the node's resulting state. Each reply has one "admin" element.
// Owned by the caller; one thread at a time.

// What an "admin" element says. Until one arrives: false and empty texts.
struct CQXAdminOutcome {
  bool success = false;
  BRSearchUtil::String errorMessage;
  BRSearchUtil::String state;
};

class IQXSetNodeStatusResponse {
 public:
  virtual ~IQXSetNodeStatusResponse() = default;
  virtual bool wasSuccessful() const = 0;
  virtual BRSearchUtil::String getErrorMessage() const = 0;
  virtual BRSearchUtil::String getState() const = 0;
};

class IQXPurgeResponse {
 public:
  virtual ~IQXPurgeResponse() = default;
  virtual bool wasSuccessful() const = 0;
  virtual BRSearchUtil::String getErrorMessage() const = 0;
};

class IQXSoftResetResponse {
 public:
  virtual ~IQXSoftResetResponse() = default;
  virtual bool wasSuccessful() const = 0;
  virtual BRSearchUtil::String getErrorMessage() const = 0;
};

// The part the three responses share.
template <class Interface>
class CQXAdminOutcomeResponse : public Interface {
 public:
  bool wasSuccessful() const override { return outcome.success; }
  BRSearchUtil::String getErrorMessage() const override { return outcome.errorMessage; }
  CQXAdminOutcome& values() { return outcome; }

 protected:
  CQXAdminOutcome outcome;
};

class CQXSetNodeStatusResponse : public CQXAdminOutcomeResponse<IQXSetNodeStatusResponse> {
 public:
  BRSearchUtil::String getState() const override { return outcome.state; }
};

class CQXPurgeResponse : public CQXAdminOutcomeResponse<IQXPurgeResponse> {};
class CQXSoftResetResponse : public CQXAdminOutcomeResponse<IQXSoftResetResponse> {};

// Reads the "admin" element: "success" (required) is true only for exactly
// "true", "error-message" is optional, and "state" is read, and required,
// only when the parser was told so. Its reset keeps the outcome until the
// next "admin" element.
class CQXAdminOutcomeParser : public CQXResponseParser {
 public:
  CQXAdminOutcomeParser(CQXAdminOutcome& outcome, bool readsState)
      : outcome(outcome), readsState(readsState) {}

  void startElement(const char* name, const char** attributes) override;

 private:
  CQXAdminOutcome& outcome;
  bool readsState;
};

class CQXSetNodeStatusResponseParser : public CQXAdminOutcomeParser {
 public:
  explicit CQXSetNodeStatusResponseParser(CQXSetNodeStatusResponse& response)
      : CQXAdminOutcomeParser(response.values(), true) {}
};

class CQXPurgeResponseParser : public CQXAdminOutcomeParser {
 public:
  explicit CQXPurgeResponseParser(CQXPurgeResponse& response)
      : CQXAdminOutcomeParser(response.values(), false) {}
};

class CQXSoftResetResponseParser : public CQXAdminOutcomeParser {
 public:
  explicit CQXSoftResetResponseParser(CQXSoftResetResponse& response)
      : CQXAdminOutcomeParser(response.values(), false) {}
};

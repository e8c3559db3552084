#pragma once

#include <atomic>

#include "capi/core/connection/IQXConnectionFactory.h"

// A factory whose connections all go to one host and port and never fail
// over.
//
// Factories are shared: getFactory hands out the one registered for a host
// and port, creating it on first use; the registry owns it until the process
// ends, so callers never delete it. Host names are taken as they are written:
// spellings that differ in letter case are different hosts.
//
// getFactory and every operation of a factory may be called from any thread:
// the registry is locked, and the time-out is read and written atomically.
class CQXSingleHostConFactory : public IQXConnectionFactoryImpl {
 public:
  static constexpr float DEFAULT_TIMEOUT = 600000000.0f;  // 600 seconds

  CQXSingleHostConFactory(const BRSearchUtil::String& host, int port);
  ~CQXSingleHostConFactory() override = default;
  CQXSingleHostConFactory(const CQXSingleHostConFactory&) = delete;
  CQXSingleHostConFactory& operator=(const CQXSingleHostConFactory&) = delete;

  // A new, closed connection with the factory's current time-out.
  std::unique_ptr<IQXConnection> getConnection() override;
  // Reaches connections made afterwards; earlier ones keep theirs.
  void setSoTimeout(float microseconds) override { timeout.store(microseconds); }
  float getSoTimeout() const { return timeout.load(); }

  const BRSearchUtil::String& getHostName() const { return host; }
  int getPort() const { return port; }

  // The registered factory for the host and port.
  static IQXConnectionFactory* getFactory(const BRSearchUtil::String& host, int port);

 private:
  const BRSearchUtil::String host;
  const int port;
  std::atomic<float> timeout{DEFAULT_TIMEOUT};
};

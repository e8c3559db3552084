#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "searchutil/base/String.h"

// Makes connections and, for the connections it made, decides failover.
// Factories are shared and live until the process ends, so they outlive every
// connection they made. Every operation may be called from any thread.
class IQXConnectionFactory {
 public:
  virtual ~IQXConnectionFactory() = default;

  // A new, closed connection; the caller owns it.
  virtual std::unique_ptr<IQXConnection> getConnection() = 0;
  // The socket time-out (microseconds) of connections made afterwards.
  virtual void setSoTimeout(float microseconds) = 0;
  // A factory of one host ignores these.
  virtual void addServer(const BRSearchUtil::String& host, int port) {
    (void)host;
    (void)port;
  }
  virtual void removeServer(const BRSearchUtil::String& host, int port) {
    (void)host;
    (void)port;
  }

 protected:
  IQXConnectionFactory() = default;
  IQXConnectionFactory(const IQXConnectionFactory&) = default;
  IQXConnectionFactory& operator=(const IQXConnectionFactory&) = default;
};

// The side of a factory that its connections call back.
class IQXConnectionFactoryImpl : public IQXConnectionFactory {
 public:
  // Points the (closed) connection at another node and answers true, or
  // answers false and leaves it as it is, which is all a factory of one host
  // can do.
  virtual bool failover(IQXConnectionImpl& connection) {
    (void)connection;
    return false;
  }
  // Forgets what the factory learnt about the nodes.
  virtual void reset() {}
};

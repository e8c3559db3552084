#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/connection/IQXConnectionFactory.h"
#include "searchutil/io/SocketStream.h"

// The one connection: a host and port and, while open, one TCP socket to it
// inside a socket stream that the connection owns.
//
// The factory is not owned; it must outlive the connection (factories live
// until the process ends). A factory that is not an IQXConnectionFactoryImpl,
// or none, makes a connection that never fails over.
//
// One thread at a time; no lock. Failures are exceptions: EQXConnectException
// from connect, EQXIOException from close.
class CQXBaseConnectionImpl : public IQXConnectionImpl {
 public:
  static constexpr float DEFAULT_TIMEOUT = 600000000.0f;  // 600 seconds

  CQXBaseConnectionImpl(const BRSearchUtil::String& host, int port, IQXConnectionFactory* factory);
  ~CQXBaseConnectionImpl() override;
  CQXBaseConnectionImpl(const CQXBaseConnectionImpl&) = delete;
  CQXBaseConnectionImpl& operator=(const CQXBaseConnectionImpl&) = delete;

  BRSearchUtil::String getHostName() override { return host; }
  int getPort() override { return port; }
  void setSoTimeout(float microseconds) override { timeout = microseconds; }
  float getSoTimeout() override { return timeout; }
  void close() override;

  void connect() override;
  bool failover() override;
  bool isConnected() override { return stream != nullptr; }
  BRSearchUtil::StreamInterface* getStream() override;

  // For a failover factory that moves a closed connection to another node.
  void setHostName(const BRSearchUtil::String& newHost) { host = newHost; }
  void setPort(int newPort) { port = newPort; }

 private:
  BRSearchUtil::String host;
  int port;
  IQXConnectionFactoryImpl* factory;
  BRSearchUtil::SocketUtil::Socket socket = BRSearchUtil::SocketUtil::INVALID_SOCKET;
  float timeout = DEFAULT_TIMEOUT;
  std::unique_ptr<BRSearchUtil::SocketStream> stream;
};

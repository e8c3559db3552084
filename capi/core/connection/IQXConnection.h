#pragma once

#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

// One search server node (host and port) that requests are sent to. Time-outs
// are microseconds.
//
// A connection is used by one thread at a time and has no lock. It is owned by
// whoever asked a factory for it and deleted through this interface.
class IQXConnection {
 public:
  virtual ~IQXConnection() = default;

  virtual BRSearchUtil::String getHostName() = 0;
  virtual int getPort() = 0;
  // Takes effect at the next connect; an open socket keeps its time-out.
  virtual void setSoTimeout(float microseconds) = 0;
  virtual float getSoTimeout() = 0;
  // Closes the socket, if one is open. Throws EQXIOException when the close
  // fails; the connection is closed all the same.
  virtual void close() = 0;

 protected:
  IQXConnection() = default;
  IQXConnection(const IQXConnection&) = default;
  IQXConnection& operator=(const IQXConnection&) = default;
};

// What the request sender and the factories see of a connection: opening it,
// its stream and its failover to another node.
class IQXConnectionImpl : public IQXConnection {
 public:
  // Opens a socket unless one is open; EQXConnectException when it fails.
  virtual void connect() = 0;
  // Asks the factory that made the connection to point it at another node:
  // true when it did (host and port may then have changed).
  virtual bool failover() = 0;
  virtual bool isConnected() = 0;
  // Connects first when closed. The connection keeps ownership of the
  // stream, which is valid until the next close.
  virtual BRSearchUtil::StreamInterface* getStream() = 0;
};

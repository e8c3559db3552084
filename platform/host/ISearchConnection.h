#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A connection to one search node at a time. It opens a socket only while a
// request runs over it, so holding one costs nothing; when a node fails, a
// connection from a failover factory moves to another node. Owned by whoever
// holds it; used from one thread at a time. Failures of the node arrive as the
// framework's Delve exceptions.
class ISearchConnection : public virtual IDisposable {
 public:
  // The name of the node that the connection talks to now.
  virtual String GetHostName() = 0;
  // The port of the node that the connection talks to now.
  virtual int GetPort() = 0;
  // Sets how long a read or write on the socket may wait, in milliseconds.
  virtual void SetSoTimeout(int timeoutMilliseconds) = 0;
  // How long a read or write on the socket may wait, in milliseconds.
  virtual int GetSoTimeout() = 0;
  // Closes the socket, if one is open; the connection stays usable.
  virtual void Close() = 0;
};

}  // namespace com::brindle::basalt::search

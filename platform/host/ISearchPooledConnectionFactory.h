#pragma once

#include "platform/host/ISearchConnectionFactory.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The process-wide factory of connections that fail over between the nodes of a
// cluster. Every handle reaches the same factory, so servers added through one
// are seen through all; its lists are guarded, so any thread may use it.
class ISearchPooledConnectionFactory : public virtual ISearchConnectionFactory {
 public:
  // Adds a server that the factory may ask for the cluster's nodes.
  virtual void AddServer(const String& hostname, int port) = 0;
  // Removes a server that was added before.
  virtual void RemoveServer(const String& hostname, int port) = 0;
};

}  // namespace com::brindle::basalt::search

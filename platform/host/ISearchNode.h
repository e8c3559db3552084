#pragma once

#include "platform/host/ISearchTransactionID.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// What a cluster status reply said about one node. A copy that stays valid after
// the response it came from is released.
class ISearchNode : public virtual IDisposable {
 public:
  // The node's name.
  virtual String GetName() = 0;
  // The node's IPv4 address in dotted-quad form.
  virtual String GetAddress() = 0;
  // The node's port.
  virtual int GetPort() = 0;
  // The partition the node serves.
  virtual int GetPartition() = 0;
  // The node's state: "offline", "standby", "recover", "readonly", "stall", "run" or "bogus".
  virtual String GetState() = 0;
  // The node's current lexicon transaction id.
  virtual std::shared_ptr<ISearchTransactionID> GetLexiconTID() = 0;
  // The node's current doc-set transaction id.
  virtual std::shared_ptr<ISearchTransactionID> GetDocsetTID() = 0;
};

}  // namespace com::brindle::basalt::search

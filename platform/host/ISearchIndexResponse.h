#pragma once

#include "platform/host/ISearchTransactionID.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// What an index operation did on the server.
class ISearchIndexResponse : public virtual IDisposable {
 public:
  // The kind of operation the server performed.
  virtual String GetRequestType() = 0;
  // The number of documents it took.
  virtual int GetNumDocuments() = 0;
  // The transaction that holds the change.
  virtual std::shared_ptr<ISearchTransactionID> GetTransactionID() = 0;
  // True once the change can be searched, asking over `connection` for at most
  // `timeoutSeconds`.
  virtual bool isSearchable(const std::shared_ptr<ISearchConnection>& connection,
                            int timeoutSeconds) = 0;
};

}  // namespace com::brindle::basalt::search

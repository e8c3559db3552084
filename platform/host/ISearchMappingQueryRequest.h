#pragma once

#include "platform/host/ISearchQueryResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Lists the server's mappings over a connection. Each listing returns a new query
// response owned by the caller, whose doc set is an ISearchMappingDocSet.
class ISearchMappingQueryRequest : public virtual IDisposable {
 public:
  // Sets the rank of the first mapping to return.
  virtual void SetResultLowerBound(int lowerBound) = 0;
  // Sets the rank of the last mapping to return.
  virtual void SetResultUpperBound(int upperBound) = 0;
  // Sets how long the server may work, in seconds.
  virtual void SetServerTimeout(int seconds) = 0;
  // Lists only mappings that were defined by users.
  virtual void SetCustomOnly() = 0;
  // Lists the mappings of a kind.
  virtual std::shared_ptr<ISearchQueryResponse> ListMappings(const String& mapping) = 0;
  // Lists the mappings of a kind for an input.
  virtual std::shared_ptr<ISearchQueryResponse> ListMappings(const String& mapping,
                                                             const String& input) = 0;
  // Lists the mappings of a kind for an input in a namespace.
  virtual std::shared_ptr<ISearchQueryResponse> ListMappings(const String& mapping,
                                                             const String& input,
                                                             const String& nameSpace) = 0;
  // Lists the mappings of a kind for an input in a namespace and language.
  virtual std::shared_ptr<ISearchQueryResponse> ListMappings(const String& mapping,
                                                             const String& input,
                                                             const String& nameSpace,
                                                             const String& language) = 0;
  // Lists the best bets that point to a document.
  virtual std::shared_ptr<ISearchQueryResponse> ListBestBetMappingsByTarget(const String& id,
                                                                            const String& type) = 0;
  // Lists the best bets of a namespace that point to a document.
  virtual std::shared_ptr<ISearchQueryResponse> ListBestBetMappingsByTarget(
      const String& id, const String& type, const String& nameSpace) = 0;
  // Lists the best bets of a namespace and language that point to a document.
  virtual std::shared_ptr<ISearchQueryResponse> ListBestBetMappingsByTarget(
      const String& id, const String& type, const String& nameSpace, const String& language) = 0;
};

}  // namespace com::brindle::basalt::search

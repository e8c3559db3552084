#pragma once

#include "platform/host/ISearchIndexResponse.h"
#include "platform/host/ISearchProfileResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Adds, updates and deletes documents over a connection. Each operation returns
// a new response owned by the caller and, when a wait is set, returns once the
// change can be searched. Documents that cannot be converted to request text
// throw DelveConvertException from the adding and updating operations.
class ISearchIndexRequest : public virtual IDisposable {
 public:
  // Adds the documents of a set.
  virtual std::shared_ptr<ISearchIndexResponse> Add(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Replaces the documents of a set.
  virtual std::shared_ptr<ISearchIndexResponse> Update(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Updates the fields of existing documents.
  virtual std::shared_ptr<ISearchIndexResponse> UpdateExisting(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Updates existing documents and adds the others.
  virtual std::shared_ptr<ISearchIndexResponse> UpdateAddAll(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Deletes the documents of a set.
  virtual std::shared_ptr<ISearchIndexResponse> Delete(
      const std::shared_ptr<ISearchDocSet>& docset) = 0;
  // Deletes the documents that a query matches.
  virtual std::shared_ptr<ISearchIndexResponse> DeleteByQuery(
      const std::shared_ptr<ISearchQuery>& query) = 0;
  // Matches existing documents of a set against the clauses of a profile query.
  virtual std::shared_ptr<ISearchProfileResponse> ProfileExisting(
      const std::shared_ptr<ISearchDocSet>& docset,
      const std::shared_ptr<ISearchQuery>& profileQuery) = 0;
  // Sets how long each operation waits for its change to be searchable, in
  // seconds; negative: the service's searchable timeout.
  virtual void SetTimeToWaitUntilCompleted(int seconds) = 0;
  // How long each operation waits, in seconds.
  virtual int GetTimeToWaitUntilCompleted() = 0;
};

}  // namespace com::brindle::basalt::search

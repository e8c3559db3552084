#pragma once

#include <memory>

#include "capi/core/IQXDocSet.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "capi/core/response/CQXProfileResponse.h"
#include "capi/query/IQXProfileQuery.h"
#include "capi/query/IQXQuery.h"

// Changes the index of a cluster: adds, updates and deletes the documents of
// a doc set, deletes the documents matching a query, and profiles indexed
// documents against a profile query. After a change it waits, up to the set
// number of seconds (negative: the API globals' searchable timeout), until
// the cluster reports the change as searchable; the change is answered
// whether or not that happened in time.
//
// Every answer is the caller's. Documents that could not be converted do not
// stop the change: afterwards EQXIndexRequestConvertException carries their
// positions and the response. Sender failures pass on unchanged. Connection,
// doc sets and queries are the caller's and must outlive the call; one thread
// at a time.
class IQXIndexRequest {
 public:
  virtual ~IQXIndexRequest() = default;
  virtual std::unique_ptr<IQXIndexResponse> add(IQXDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> deleteDocSet(IQXDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> update(IQXDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> updateAddAll(IQXDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> updateExisting(IQXDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> deleteByQuery(IQXQuery& query) = 0;
  // Which documents of the doc set match which clause of the profile query.
  virtual std::unique_ptr<IQXProfileResponse> profileExisting(IQXDocSet& docSet,
                                                              IQXProfileQuery& profile) = 0;
  virtual void setTimeToWaitUntilCompleted(int seconds) = 0;
  virtual int getTimeToWaitUntilCompleted() = 0;
};

class CQXIndexRequest : public IQXIndexRequest {
 public:
  enum UpdateMode { UPDATE = 0, UPDATE_ADD_ALL = 1, UPDATE_EXISTING = 2 };

  explicit CQXIndexRequest(IQXConnection* connection) : connection(connection) {}

  std::unique_ptr<IQXIndexResponse> add(IQXDocSet& docSet) override;
  std::unique_ptr<IQXIndexResponse> deleteDocSet(IQXDocSet& docSet) override;
  std::unique_ptr<IQXIndexResponse> update(IQXDocSet& docSet) override {
    return executeUpdate(docSet, UPDATE);
  }
  std::unique_ptr<IQXIndexResponse> updateAddAll(IQXDocSet& docSet) override {
    return executeUpdate(docSet, UPDATE_ADD_ALL);
  }
  std::unique_ptr<IQXIndexResponse> updateExisting(IQXDocSet& docSet) override {
    return executeUpdate(docSet, UPDATE_EXISTING);
  }
  std::unique_ptr<IQXIndexResponse> deleteByQuery(IQXQuery& query) override;
  std::unique_ptr<IQXProfileResponse> profileExisting(IQXDocSet& docSet,
                                                      IQXProfileQuery& profile) override;
  void setTimeToWaitUntilCompleted(int seconds) override { waitSeconds = seconds; }
  int getTimeToWaitUntilCompleted() override { return waitSeconds; }

  // A mode outside UpdateMode sends no command word.
  std::unique_ptr<IQXIndexResponse> executeUpdate(IQXDocSet& docSet, int mode);

 private:
  std::unique_ptr<IQXIndexResponse> changeDocSet(IQXDocSet& docSet,
                                                 const BRSearchUtil::String& command);
  void waitUntilSearchable(IQXIndexResponse& response);

  IQXConnection* connection;
  int waitSeconds = -1;
};

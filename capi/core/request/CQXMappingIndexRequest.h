#pragma once

#include <memory>

#include "capi/core/IQXMappingDocSet.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXIndexResponse.h"

// Defines (adds or replaces) and deletes entries of the server's mapping
// collection. define sends "DEFINE", a line feed and the set's doc-set XML
// and reads an index reply; deleteMappings marks every entry of the set with
// the field "delete" = "true" (the caller's entries keep it) and defines
// them. After the exchange both wait, up to the set number of seconds
// (negative: the API globals' searchable timeout), until the change is
// searchable, and answer the response whether or not it became so.
//
// Entries that could not be converted do not stop the request: afterwards
// EQXIndexRequestConvertException carries their positions and the response.
// Sender failures pass on unchanged. The connection and the doc sets are the
// caller's and must outlive the call; one thread at a time.
class IQXMappingIndexRequest {
 public:
  virtual ~IQXMappingIndexRequest() = default;
  virtual std::unique_ptr<IQXIndexResponse> define(IQXMappingDocSet& docSet) = 0;
  virtual std::unique_ptr<IQXIndexResponse> deleteMappings(IQXMappingDocSet& docSet) = 0;
  virtual void setTimeToWaitUntilCompleted(int seconds) = 0;
  virtual int getTimeToWaitUntilCompleted() = 0;
};

class CQXMappingIndexRequest : public IQXMappingIndexRequest {
 public:
  explicit CQXMappingIndexRequest(IQXConnection* connection) : connection(connection) {}

  std::unique_ptr<IQXIndexResponse> define(IQXMappingDocSet& docSet) override;
  std::unique_ptr<IQXIndexResponse> deleteMappings(IQXMappingDocSet& docSet) override;
  void setTimeToWaitUntilCompleted(int seconds) override { waitSeconds = seconds; }
  int getTimeToWaitUntilCompleted() override { return waitSeconds; }

 private:
  IQXConnection* connection;
  int waitSeconds = -1;
};

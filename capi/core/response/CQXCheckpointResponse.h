#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"

// What a checkpoint reply says. A reply without "request_success" or
// "last_request_success" counts as successful.
struct CQXCheckpointValues {
  bool createInProgress = false;
  bool restoreInProgress = false;
  bool abortInProgress = false;
  bool coordinateCreateInProgress = false;
  bool coordinateRestoreInProgress = false;
  bool requestSuccess = true;
  BRSearchUtil::String requestSuccessMessage;
  bool lastRequestSuccess = true;
  int numSuccessfulCreates = 0, numUnsuccessfulCreates = 0;
  int numSuccessfulRestores = 0, numUnsuccessfulRestores = 0;
  int numSuccessfulCoordinateCreates = 0, numUnsuccessfulCoordinateCreates = 0;
  int numSuccessfulCoordinateRestores = 0, numUnsuccessfulCoordinateRestores = 0;
  BRSearchUtil::String coordinator;
  // Node name -> bytes copied so far and in total.
  std::map<BRSearchUtil::String, std::pair<std::uint64_t, std::uint64_t>> nodeProgress;
};

// The answer to every checkpoint command: activities in progress, success of
// this and the previous request, counters, the coordinator and the copying
// progress of each node. Owned by the caller; one thread at a time.
class IQXCheckpointResponse {
 public:
  using String = BRSearchUtil::String;
  virtual ~IQXCheckpointResponse() = default;

  virtual bool createInProgress() const = 0;
  virtual bool restoreInProgress() const = 0;
  virtual bool abortInProgress() const = 0;
  virtual bool coordinateCreateInProgress() const = 0;
  virtual bool coordinateRestoreInProgress() const = 0;
  virtual bool requestSuccess() const = 0;
  virtual String getRequestSuccessMessage() const = 0;
  virtual bool lastRequestSuccess() const = 0;
  virtual int getNumSuccessfulCreates() const = 0;
  virtual int getNumUnsuccessfulCreates() const = 0;
  virtual int getNumSuccessfulRestores() const = 0;
  virtual int getNumUnsuccessfulRestores() const = 0;
  virtual int getNumSuccessfulCoordinateCreates() const = 0;
  virtual int getNumUnsuccessfulCoordinateCreates() const = 0;
  virtual int getNumSuccessfulCoordinateRestores() const = 0;
  virtual int getNumUnsuccessfulCoordinateRestores() const = 0;
  virtual String getCoordinator() const = 0;
  // Node names in byte order.
  virtual std::vector<String> getNodesInProcess() const = 0;
  // An unknown node answers 0 and is listed from then on.
  virtual std::uint64_t getNumBytesCopiedForNode(const String& node) = 0;
  virtual std::uint64_t getNumBytesTotalForNode(const String& node) = 0;

 protected:
  IQXCheckpointResponse() = default;
};

class CQXCheckpointResponse : public IQXCheckpointResponse {
 public:
  bool createInProgress() const override { return v.createInProgress; }
  bool restoreInProgress() const override { return v.restoreInProgress; }
  bool abortInProgress() const override { return v.abortInProgress; }
  bool coordinateCreateInProgress() const override { return v.coordinateCreateInProgress; }
  bool coordinateRestoreInProgress() const override { return v.coordinateRestoreInProgress; }
  bool requestSuccess() const override { return v.requestSuccess; }
  String getRequestSuccessMessage() const override { return v.requestSuccessMessage; }
  bool lastRequestSuccess() const override { return v.lastRequestSuccess; }
  int getNumSuccessfulCreates() const override { return v.numSuccessfulCreates; }
  int getNumUnsuccessfulCreates() const override { return v.numUnsuccessfulCreates; }
  int getNumSuccessfulRestores() const override { return v.numSuccessfulRestores; }
  int getNumUnsuccessfulRestores() const override { return v.numUnsuccessfulRestores; }
  int getNumSuccessfulCoordinateCreates() const override {
    return v.numSuccessfulCoordinateCreates;
  }
  int getNumUnsuccessfulCoordinateCreates() const override {
    return v.numUnsuccessfulCoordinateCreates;
  }
  int getNumSuccessfulCoordinateRestores() const override {
    return v.numSuccessfulCoordinateRestores;
  }
  int getNumUnsuccessfulCoordinateRestores() const override {
    return v.numUnsuccessfulCoordinateRestores;
  }
  String getCoordinator() const override { return v.coordinator; }
  std::vector<String> getNodesInProcess() const override;
  std::uint64_t getNumBytesCopiedForNode(const String& node) override {
    return v.nodeProgress[node].first;
  }
  std::uint64_t getNumBytesTotalForNode(const String& node) override {
    return v.nodeProgress[node].second;
  }

  void reset() { v = CQXCheckpointValues(); }
  // What the parser fills.
  CQXCheckpointValues& values() { return v; }

 private:
  CQXCheckpointValues v;
};

// Reads a checkpoint reply into a response that it does not own. Flags are
// true for exactly the number 1; byte counts are read as 64-bit numbers.
class CQXCheckpointResponseParser : public CQXResponseParser {
 public:
  explicit CQXCheckpointResponseParser(CQXCheckpointResponse& response) : response(response) {}

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;

 private:
  CQXCheckpointResponse& response;
};

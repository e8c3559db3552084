#pragma once

#include <cstdint>
#include <vector>

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"

// What a node's "status" reply says about it. Every value starts at 0, false
// or empty; values the reply lacks stay so.
struct CQXStatusValues {
  struct Cache {
    int size = 0;
    int hits = 0;
    int misses = 0;
  };

  BRSearchUtil::String installDirectory, currentDirectory, indexDirectory;
  int numTotalDocuments = 0, numLiveDocuments = 0, numDeadDocuments = 0;
  BRSearchUtil::String processID;
  std::uint8_t readOnlyFlag = 0;
  int numStaticArchives = 0, numDynamicArchives = 0;
  int numStaticDynamicMerges = 0, numStagingStaticMerges = 0;
  int numStaticStaticMerges = 0, numStaticCleanMerges = 0;
  int docsetSize = 0;
  std::uint64_t totalPhysicalMem = 0, availablePhysicalMem = 0;
  Cache tokenCache, indexCache, docsetCache;
  BRSearchUtil::String version;
  int connections = 0;
  BRSearchUtil::String uptime;
  std::vector<BRSearchUtil::String> errorMessages, errorTimestamps;
  BRSearchUtil::String nodeName;
  int partitionID = 0;
  BRSearchUtil::String nodeState;
};

// The answer to "status": one node's directories, process, documents,
// archives, merges, caches, memory, connections, logged errors and place in
// the cluster. Owned by the caller; one thread at a time.
class IQXStatusResponse {
 public:
  using String = BRSearchUtil::String;
  virtual ~IQXStatusResponse() = default;

  virtual String getInstallDirectory() const = 0;
  virtual String getCurrentDirectory() const = 0;
  virtual String getIndexDirectory() const = 0;
  virtual int getNumTotalDocuments() const = 0;
  virtual int getNumLiveDocuments() const = 0;
  virtual int getNumDeadDocuments() const = 0;
  virtual String getProcessID() const = 0;
  virtual std::uint8_t getReadOnlyFlag() const = 0;
  virtual int getNumStaticArchives() const = 0;
  virtual int getNumDynamicArchives() const = 0;
  virtual int getNumStaticDynamicMerges() const = 0;
  virtual int getNumStagingStaticMerges() const = 0;
  virtual int getNumStaticStaticMerges() const = 0;
  virtual int getNumStaticCleanMerges() const = 0;
  virtual int getDocsetSize() const = 0;
  virtual std::uint64_t getTotalPhysicalMem() const = 0;
  virtual std::uint64_t getAvailablePhysicalMem() const = 0;
  virtual int getTokenCacheSize() const = 0;
  virtual int getTokenCacheHits() const = 0;
  virtual int getTokenCacheMisses() const = 0;
  virtual int getIndexCacheSize() const = 0;
  virtual int getIndexCacheHits() const = 0;
  virtual int getIndexCacheMisses() const = 0;
  virtual int getDocsetCacheSize() const = 0;
  virtual int getDocsetCacheHits() const = 0;
  virtual int getDocsetCacheMisses() const = 0;
  virtual String getVersion() const = 0;
  virtual int getConnections() const = 0;
  virtual String getUptime() const = 0;
  virtual int getTotalErrors() const = 0;
  virtual const std::vector<String>& getErrorMessages() const = 0;
  virtual const std::vector<String>& getErrorTimestamps() const = 0;
  virtual String getNodeName() const = 0;
  virtual int getPartitionID() const = 0;
  virtual String getNodeState() const = 0;

 protected:
  IQXStatusResponse() = default;
};

class CQXStatusResponse : public IQXStatusResponse {
 public:
  String getInstallDirectory() const override { return v.installDirectory; }
  String getCurrentDirectory() const override { return v.currentDirectory; }
  String getIndexDirectory() const override { return v.indexDirectory; }
  int getNumTotalDocuments() const override { return v.numTotalDocuments; }
  int getNumLiveDocuments() const override { return v.numLiveDocuments; }
  int getNumDeadDocuments() const override { return v.numDeadDocuments; }
  String getProcessID() const override { return v.processID; }
  std::uint8_t getReadOnlyFlag() const override { return v.readOnlyFlag; }
  int getNumStaticArchives() const override { return v.numStaticArchives; }
  int getNumDynamicArchives() const override { return v.numDynamicArchives; }
  int getNumStaticDynamicMerges() const override { return v.numStaticDynamicMerges; }
  int getNumStagingStaticMerges() const override { return v.numStagingStaticMerges; }
  int getNumStaticStaticMerges() const override { return v.numStaticStaticMerges; }
  int getNumStaticCleanMerges() const override { return v.numStaticCleanMerges; }
  int getDocsetSize() const override { return v.docsetSize; }
  std::uint64_t getTotalPhysicalMem() const override { return v.totalPhysicalMem; }
  std::uint64_t getAvailablePhysicalMem() const override { return v.availablePhysicalMem; }
  int getTokenCacheSize() const override { return v.tokenCache.size; }
  int getTokenCacheHits() const override { return v.tokenCache.hits; }
  int getTokenCacheMisses() const override { return v.tokenCache.misses; }
  int getIndexCacheSize() const override { return v.indexCache.size; }
  int getIndexCacheHits() const override { return v.indexCache.hits; }
  int getIndexCacheMisses() const override { return v.indexCache.misses; }
  int getDocsetCacheSize() const override { return v.docsetCache.size; }
  int getDocsetCacheHits() const override { return v.docsetCache.hits; }
  int getDocsetCacheMisses() const override { return v.docsetCache.misses; }
  String getVersion() const override { return v.version; }
  int getConnections() const override { return v.connections; }
  String getUptime() const override { return v.uptime; }
  int getTotalErrors() const override { return static_cast<int>(v.errorMessages.size()); }
  const std::vector<String>& getErrorMessages() const override { return v.errorMessages; }
  const std::vector<String>& getErrorTimestamps() const override { return v.errorTimestamps; }
  String getNodeName() const override { return v.nodeName; }
  int getPartitionID() const override { return v.partitionID; }
  String getNodeState() const override { return v.nodeState; }

  void reset() { v = CQXStatusValues(); }
  // What the parser fills.
  CQXStatusValues& values() { return v; }

 private:
  CQXStatusValues v;
};

// Reads a "status" reply into a response that it does not own. Counts of
// "hits" and "misses" go to the cache element whose end follows them.
class CQXStatusResponseParser : public CQXResponseParser {
 public:
  explicit CQXStatusResponseParser(CQXStatusResponse& response) : response(response) {}

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;

 private:
  void readClusterInfo(const char* name, Attributes list);
  void readHealthInfo(Attributes list);

  CQXStatusResponse& response;
  int hits = 0;
  int misses = 0;
};

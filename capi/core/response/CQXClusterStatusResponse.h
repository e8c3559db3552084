#pragma once

#include <vector>

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/IndexRecordID.h"

// The answer to "status cluster": the cluster's query and index states, the
// ids of its lexicon, document set and latest checkpoint, disk use, its home,
// the progress of a named restore, each partition's states and one record
// per node in reply order. Owned by the caller; one thread at a time.
//
// A node whose host name does not resolve has the address 0; callers that
// connect to nodes must skip it, as 0.0.0.0 would reach this machine.
class IQXClusterStatusResponse {
 public:
  using String = BRSearchUtil::String;
  using IndexRecordID = BRSearchUtil::IndexRecordID;
  virtual ~IQXClusterStatusResponse() = default;

  virtual int getNumPartitions() const = 0;
  virtual int getNumNodes() const = 0;
  virtual const std::vector<BRSearchUtil::BRNode>& getNodeInfo() const = 0;
  virtual int getClusterQueryState() const = 0;
  virtual int getClusterIndexState() const = 0;
  virtual std::vector<int> getPartitionQueryStates() const = 0;
  virtual std::vector<int> getPartitionIndexStates() const = 0;
  virtual const IndexRecordID& getClusterDocsetTID() const = 0;
  virtual const IndexRecordID& getClusterLexiconTID() const = 0;
  virtual const IndexRecordID& getLatestCheckpointTID() const = 0;
  virtual int getKbytesUsed() const = 0;
  virtual int getKbytesFree() const = 0;
  // Whether the id orders strictly before the cluster's document-set id.
  virtual bool isSearchable(const IndexRecordID& id) const = 0;
  virtual String getClusterHome() const = 0;
  virtual String getNamedRestoreToPath() const = 0;
  virtual String getNamedRestoreProgress() const = 0;

 protected:
  IQXClusterStatusResponse() = default;
};

class CQXClusterStatusResponse : public IQXClusterStatusResponse {
 public:
  CQXClusterStatusResponse() { reset(); }

  int getNumPartitions() const override { return static_cast<int>(partitionQueryStates.size()); }
  int getNumNodes() const override { return static_cast<int>(nodes.size()); }
  const std::vector<BRSearchUtil::BRNode>& getNodeInfo() const override { return nodes; }
  int getClusterQueryState() const override { return queryState; }
  int getClusterIndexState() const override { return indexState; }
  std::vector<int> getPartitionQueryStates() const override { return partitionQueryStates; }
  std::vector<int> getPartitionIndexStates() const override { return partitionIndexStates; }
  const IndexRecordID& getClusterDocsetTID() const override { return docsetTID; }
  const IndexRecordID& getClusterLexiconTID() const override { return lexiconTID; }
  const IndexRecordID& getLatestCheckpointTID() const override { return latestCheckpointTID; }
  int getKbytesUsed() const override { return kbytesUsed; }
  int getKbytesFree() const override { return kbytesFree; }
  bool isSearchable(const IndexRecordID& id) const override { return id < docsetTID; }
  String getClusterHome() const override { return clusterHome; }
  String getNamedRestoreToPath() const override { return namedRestoreToPath; }
  String getNamedRestoreProgress() const override { return namedRestoreProgress; }

  // Empties the nodes and partitions; the named restore reads "NOP" again.
  void reset();

 private:
  friend class CQXClusterStatusResponseParser;

  std::vector<BRSearchUtil::BRNode> nodes;
  int queryState = 0;
  int indexState = 0;
  std::vector<int> partitionQueryStates;
  std::vector<int> partitionIndexStates;
  IndexRecordID docsetTID;
  IndexRecordID lexiconTID;
  IndexRecordID latestCheckpointTID;
  int kbytesUsed = 0;
  int kbytesFree = 0;
  String clusterHome;
  String namedRestoreToPath;
  String namedRestoreProgress;
};

// Reads a "status cluster" reply into a response that it does not own. Each
// node takes the number of the partition element being read (from 0). Every
// node's state passes through its record's heartbeat, which is how state
// changes reach the utility library.
class CQXClusterStatusResponseParser : public CQXResponseParser {
 public:
  explicit CQXClusterStatusResponseParser(CQXClusterStatusResponse& response)
      : response(response) {}

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;

 private:
  void readClusterStatus(const char* name, Attributes list);
  void readPartition(const char* name, Attributes list);
  void readNode(const char* name, Attributes list);

  CQXClusterStatusResponse& response;
  int partition = 0;
};

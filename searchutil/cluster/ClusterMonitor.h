#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/base/Thread.h"
#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/ClusterNodesFile.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace BRSearchUtil {

class BRMsg;

// A node's process-wide view of its cluster: the node records per partition
// read from the cluster nodes file, which of them is the local node, the
// query and index state of every partition and of the whole cluster, the
// lowest and highest transaction ids the nodes report, and the heartbeat
// thread that tells the other nodes about the local node and takes in their
// heartbeats and pings.
//
// instance() creates the monitor on first use; it lives for the process. One
// read/write lock guards the table and the states; getters hand out copies.
// The heartbeat thread runs while the cluster has more than one node and the
// local node was found; shutdown() stops it and waits for it. The state
// conversions are pure and thread-safe.
class ClusterMonitor {
 public:
  enum ClusterState : int {
    CS_UNAVAILABLE = 0,
    CS_PARTIAL = 1,
    CS_IMPAIRED = 2,
    CS_COMPLETE = 3,
  };

  // "unavailable", "partial", "impaired", "complete"; any value outside the
  // table reads as "unavailable".
  static String clusterStateAsString(ClusterState state);
  // Exact and case-sensitive; any other text is CS_UNAVAILABLE.
  static ClusterState clusterStateFromString(const String& text);

  static ClusterMonitor* instance();

  ClusterMonitor();
  virtual ~ClusterMonitor();
  ClusterMonitor(const ClusterMonitor&) = delete;
  ClusterMonitor& operator=(const ClusterMonitor&) = delete;

  virtual String getComponentName() const { return "ClusterMonitor"; }

  ErrorCode readClusterNodesFile(const String& path, const String& localNodeName,
                                 unsigned short port);
  ErrorCode ReinitializeFromFile(const String& path);
  bool shutdown();

  int getNode(const String& name, BRNode& out) const;
  int getNode(BRNode& io) const;
  int refreshNodes(std::vector<BRNode>& list) const;
  int getNodeByAddress(uint32_t address, unsigned short port, BRNode& out) const;
  uint32_t getNumNodes(unsigned char partition) const;
  BRNode getLocalNode() const;
  BRNode::NodeState getLocalNodeState() const;
  int getLocalDurability() const;
  ErrorCode setLocalNodeState(BRNode::NodeState state, int durability);
  ErrorCode setLocalDurability(int durability);
  ErrorCode setLocalLexiconTID(const IndexRecordID& id);
  ErrorCode setLocalDocsetTID(const IndexRecordID& id);
  ErrorCode setLocalIsCreateCoordinator(bool value);
  ErrorCode setLocalIsRestoreCoordinator(bool value);
  bool getLocalIsCreateCoordinator() const;
  bool getLocalIsRestoreCoordinator() const;
  int setNodeOffline(const String& name);
  bool isShuttingDown() const;
  bool isInitialized() const;
  uint32_t getNodeCount() const;
  bool getInitStatusOk() const;
  bool isHeartbeatRunning() const;

  ClusterState getClusterState(bool index) const;
  ClusterState getPartitionClusterState(unsigned char partition, bool index) const;
  IndexRecordID getMinDocsetTID() const;
  IndexRecordID getMinLexiconTID() const;
  IndexRecordID getMaxLexiconTID() const;
  IndexRecordID getMaxDocsetTIDOfLocalPartition() const;

  ErrorCode chooseNodesForMessage(std::vector<BRNode>& out, BRNode::NodeState minState,
                                  bool includeLocal);
  ErrorCode getLocalPartitionNodes(std::vector<BRNode>& out, BRNode::NodeState minState,
                                   bool includeLocal) const;
  ErrorCode getAllNodes(std::vector<BRNode>& out, BRNode::NodeState minState,
                        bool includeLocal) const;

  // Seconds between two heartbeats (5 unless set); values that are not
  // positive are ignored.
  static void setHeartbeatInterval(double seconds);
  static double getHeartbeatInterval();
  // The address that this machine's node records must carry; by default the
  // address that the machine's own host name resolves to. 0 goes back to it.
  static void setMachineAddress(uint32_t address);
  static uint32_t getMachineAddress();

 private:
  static void* heartbeatThread(void* monitor);
  void startHeartbeatThread();
  void heartbeatPeriod(const std::vector<uint32_t>& types);
  void applyHeartbeat(BRMsg& message);
  void answerPing(std::unique_ptr<BRMsg>& ping);
  void sendHeartbeat();

  ErrorCode initializeUnlocked(const String& localNodeName);
  ErrorCode setLocalNode(const String& name);
  void createLocalNode(const String& name);
  void reduceToLocalNode();
  BRNode* findNodeByName(const String& name);
  const BRNode* findNodeByName(const String& name) const;
  void recomputePartitionState(unsigned partition);
  void recomputeTransactionIDs();
  void mergeNodeStates(const std::vector<std::vector<BRNode>>& oldNodes);
  uint32_t nextRoundRobin(unsigned partition);
  bool isLocal(const BRNode& node) const;

  std::unique_ptr<Thread> heartbeat;
  mutable std::shared_mutex lock;
  ClusterNodesFile nodesFile;
  std::vector<std::vector<BRNode>> nodes;
  BRNode* localNode = nullptr;
  uint32_t nodeCount = 0;
  bool initialized = false;
  ClusterState queryState = CS_UNAVAILABLE;
  ClusterState indexState = CS_UNAVAILABLE;
  std::vector<ClusterState> partitionQueryStates;
  std::vector<ClusterState> partitionIndexStates;
  IndexRecordID minDocsetTID;
  IndexRecordID minLexiconTID;
  uint16_t localPort = 0;
  std::vector<uint32_t> roundRobin;
  std::mutex roundRobinLock;
  bool shuttingDown = false;
  std::unique_ptr<BRNode> previousLocalNode;
  IndexRecordID maxLexiconTID;
  bool initStatusOk = false;
  mutable std::mutex heartbeatControl;  // serialises starting and stopping the thread
};

}  // namespace BRSearchUtil

/*
 * Keeps this process's table of cluster nodes, grouped by partition, and derives from their states
 * whether the cluster can be queried and indexed. The table is filled from the nodes file. A
 * heartbeat thread then takes messages from the queue, applies other nodes' heartbeats to the
 * table and sends out the local node's own record. Changes to a node's state or transaction ids
 * end in recomputePartitionState, which refreshes the cached summaries that the getters return.
 * The table and summaries are guarded by the shared mutex "lock". Starting and stopping the thread
 * is guarded by heartbeatControl, which is taken before "lock" when both are needed.
 */
#include "searchutil/cluster/ClusterMonitor.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "searchutil/base/Timer.h"
#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/MessagePayload.h"
#include "searchutil/io/SocketUtil.h"
#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

// Indexed by ClusterState.
constexpr const char* kStateTexts[] = {"unavailable", "partial", "impaired", "complete"};
constexpr int kStateCount = sizeof kStateTexts / sizeof kStateTexts[0];

}  // namespace

// Any value outside the table is shown as "unavailable", so a bad state cannot index past the
// array.
String ClusterMonitor::clusterStateAsString(ClusterState state) {
  return kStateTexts[state > CS_UNAVAILABLE && state < kStateCount ? state : CS_UNAVAILABLE];
}

ClusterMonitor::ClusterState ClusterMonitor::clusterStateFromString(const String& text) {
  // The search can start at CS_PARTIAL because "unavailable" and unknown text both end in the
  // fallback below.
  for (int i = CS_PARTIAL; i < kStateCount; ++i) {
    if (text.getLength() == std::strlen(kStateTexts[i]) && text == kStateTexts[i]) {
      return static_cast<ClusterState>(i);
    }
  }
  return CS_UNAVAILABLE;
}

namespace {

// Constant initialisation makes these globals usable from static constructors elsewhere, and has
// them destroyed after objects that were constructed at run time.
constinit std::mutex gMonitorMutex;
constinit std::unique_ptr<ClusterMonitor> gMonitor;
// Atomic because the heartbeat thread reads it without a lock while another thread may set it.
constinit std::atomic<double> gHeartbeatInterval{5.0};
// Zero means that no address was set and the host name is resolved instead.
constinit std::atomic<uint32_t> gMachineAddress{0};
constexpr double kPingAnswerSeconds = 600.0;
// Longest single wait on the queue, in seconds; it bounds how long an idle heartbeat thread takes
// to notice a shutdown.
constexpr double kQueueSlice = 0.25;

// Node records tell the socket manager about state changes through this
// accessor; installing it here keeps the manager linked in with the monitor.
struct ObserverInstaller {
  // Passes only the accessor's address, so loading the library does not create the socket manager.
  ObserverInstaller() noexcept { NodeStateObserver::install(&BRSocketMgr::observer); }
};
// Nothing refers to this object; it exists for its constructor, and without it the accessor would
// not be installed here.
const ObserverInstaller gObserverInstaller;

// Stops the heartbeat thread when the process exits or the library goes.
struct HeartbeatExitGuard {
  ~HeartbeatExitGuard() {
    ClusterMonitor* monitor = nullptr;
    {
      // The mutex covers only reading the pointer. It is released before shutdown(), which may
      // wait for the thread, so instance() does not block meanwhile.
      std::lock_guard guard(gMonitorMutex);
      monitor = gMonitor.get();
    }
    if (monitor != nullptr) monitor->shutdown();
  }
};

// The file and line recorded are those of this helper, not of its caller, so the text has to tell
// where it came from.
void note(int level, const String& text, const char* component = "ClusterMonitor") {
  Logger::log(level, text, __FILE__, __LINE__, String(component), nullptr);
}

void route(int level, const String& text) {
  Logger::routeLogMessage(Logger::getLogFlags(level, 0), level, text, __FILE__, __LINE__,
                          String("ClusterMonitor"));
}

// Relies on the numeric order of NodeState: a higher value means a more capable node.
bool atLeast(const BRNode& node, BRNode::NodeState minState) {
  return node.getHeartbeatState() >= minState;
}

// A read-only node can still answer queries, while a recovering one cannot. The range tests matter
// because applyHeartbeat casts the state from a received number without checking it.
bool cannotQuery(BRNode::NodeState s) {
  return s == BRNode::NS_OFFLINE || s == BRNode::NS_STANDBY || s == BRNode::NS_RECOVER || s < 0 ||
         s > BRNode::NS_RUN;
}

// The counterpart for indexing: here a recovering node counts as able and a read-only one does
// not.
bool cannotIndex(BRNode::NodeState s) {
  return s == BRNode::NS_OFFLINE || s == BRNode::NS_STANDBY || s == BRNode::NS_READONLY || s < 0 ||
         s > BRNode::NS_RUN;
}

// With three members, none unable gives complete, one or two give impaired and three give
// unavailable. Zero is tested first, so a partition without members counts as complete.
ClusterMonitor::ClusterState partitionState(size_t unable, size_t count) {
  if (unable == 0) return ClusterMonitor::CS_COMPLETE;
  return unable >= count ? ClusterMonitor::CS_UNAVAILABLE : ClusterMonitor::CS_IMPAIRED;
}

// One complete and one impaired partition give impaired; one complete and one unavailable give
// partial, since some of the data cannot be reached at all.
ClusterMonitor::ClusterState overallState(const std::vector<ClusterMonitor::ClusterState>& states) {
  size_t complete = std::count(states.begin(), states.end(), ClusterMonitor::CS_COMPLETE);
  size_t unavailable = std::count(states.begin(), states.end(), ClusterMonitor::CS_UNAVAILABLE);
  if (complete == states.size()) return ClusterMonitor::CS_COMPLETE;
  if (unavailable == states.size()) return ClusterMonitor::CS_UNAVAILABLE;
  return unavailable > 0 ? ClusterMonitor::CS_PARTIAL : ClusterMonitor::CS_IMPAIRED;
}

uint32_t nowSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

// Returns 0 when the address cannot be found. The result is not cached, so without a fixed address
// each call does a host lookup.
uint32_t resolveOwnAddress() {
  uint32_t fixed = gMachineAddress;
  if (fixed != 0) return fixed;
  char host[257] = {};
  // Passing one byte less than the zeroed buffer keeps a terminating zero even if the name is cut
  // off.
  if (::gethostname(host, sizeof host - 1) != 0) return 0;
  uint32_t address = 0;
  return SocketUtil::resolveHost(String(host), address) == 0 ? address : 0;
}

}  // namespace

void ClusterMonitor::setHeartbeatInterval(double seconds) {
  // Zero, negative and NaN values are ignored and the former interval stays.
  if (seconds > 0) gHeartbeatInterval = seconds;
}
double ClusterMonitor::getHeartbeatInterval() { return gHeartbeatInterval; }
void ClusterMonitor::setMachineAddress(uint32_t address) { gMachineAddress = address; }
uint32_t ClusterMonitor::getMachineAddress() { return resolveOwnAddress(); }

// Creation happens under the mutex, so threads that race on the first call get the same monitor.
ClusterMonitor* ClusterMonitor::instance() {
  std::lock_guard guard(gMonitorMutex);
  if (!gMonitor) gMonitor = std::make_unique<ClusterMonitor>();
  return gMonitor.get();
}

// Pairs with the cleanup() in the destructor; the error text from startup is dropped.
ClusterMonitor::ClusterMonitor() {
  String ignored;
  SocketUtil::startup(ignored);
}

// Runs last at exit, after the logger has gone, so it logs nothing.
ClusterMonitor::~ClusterMonitor() {
  std::lock_guard control(heartbeatControl);
  if (heartbeat) {
    {
      // The flag needs the lock, but the join must happen without it: the thread takes the same
      // lock in isShuttingDown() and could otherwise never end.
      std::unique_lock guard(lock);
      shuttingDown = true;
    }
    heartbeat->join();
  }
  SocketUtil::cleanup();
}

// ---- node table -------------------------------------------------------------

BRNode* ClusterMonitor::findNodeByName(const String& name) {
  // Takes no lock; the caller must hold "lock". The returned pointer leads into the table and is
  // valid only until the table is replaced.
  for (auto& partition : nodes) {
    for (BRNode& node : partition) {
      if (node.getName() == name && node.getName().getLength() == name.getLength()) return &node;
    }
  }
  return nullptr;
}

const BRNode* ClusterMonitor::findNodeByName(const String& name) const {
  return const_cast<ClusterMonitor*>(this)->findNodeByName(name);
}

// Compares addresses, not names, so it works only for references into the table. A copied node is
// never local.
bool ClusterMonitor::isLocal(const BRNode& node) const { return &node == localNode; }

// Returns 0 with a copy of the record, or 1 with "out" untouched when the name is unknown.
int ClusterMonitor::getNode(const String& name, BRNode& out) const {
  std::shared_lock guard(lock);
  const BRNode* found = findNodeByName(name);
  if (found == nullptr) return 1;
  out = *found;
  return 0;
}

int ClusterMonitor::getNode(BRNode& io) const {
  String name = io.getName();
  return getNode(name, io);
}

// Stops at the first unknown node, leaving earlier entries refreshed and later ones stale. The
// lock is taken anew per node, so the list is not one consistent snapshot.
int ClusterMonitor::refreshNodes(std::vector<BRNode>& list) const {
  for (BRNode& node : list) {
    if (getNode(node) != 0) return 1;
  }
  return 0;
}

int ClusterMonitor::getNodeByAddress(uint32_t address, unsigned short port, BRNode& out) const {
  std::shared_lock guard(lock);
  for (const auto& partition : nodes) {
    for (const BRNode& node : partition) {
      if (node.getAddress() == address && node.getPort() == port) {
        out = node;
        return 0;
      }
    }
  }
  // Unlike the lookup by name, a miss resets the output to a default node.
  out = BRNode();
  return 1;
}

uint32_t ClusterMonitor::getNumNodes(unsigned char partition) const {
  std::shared_lock guard(lock);
  return partition < nodes.size() ? static_cast<uint32_t>(nodes[partition].size()) : 0;
}

BRNode ClusterMonitor::getLocalNode() const {
  std::shared_lock guard(lock);
  return localNode != nullptr ? *localNode : BRNode();
}

BRNode::NodeState ClusterMonitor::getLocalNodeState() const {
  std::shared_lock guard(lock);
  return localNode != nullptr ? localNode->getHeartbeatState() : BRNode::NS_OFFLINE;
}

int ClusterMonitor::getLocalDurability() const {
  std::shared_lock guard(lock);
  return localNode != nullptr ? localNode->getDurability() : -1;
}

ErrorCode ClusterMonitor::setLocalNodeState(BRNode::NodeState state, int durability) {
  // -1 is refused as a state, while a durability of -1 means "leave it as it is".
  if (state == -1) return ERROR;
  std::unique_lock guard(lock);
  if (localNode == nullptr) return ERROR;
  localNode->setHeartbeatState(state);
  if (durability != -1) localNode->setDurability(durability);
  recomputePartitionState(localNode->getPartitionID());
  return OK;
}

ErrorCode ClusterMonitor::setLocalDurability(int durability) {
  std::unique_lock guard(lock);
  if (localNode != nullptr) localNode->setDurability(durability);
  return OK;
}

ErrorCode ClusterMonitor::setLocalLexiconTID(const IndexRecordID& id) {
  std::unique_lock guard(lock);
  if (localNode == nullptr) return OK;
  localNode->setHeartbeatLexiconTID(id);
  // The node's state is unchanged here, but the cached minimum and maximum ids must follow the new
  // value.
  recomputePartitionState(localNode->getPartitionID());
  return OK;
}

ErrorCode ClusterMonitor::setLocalDocsetTID(const IndexRecordID& id) {
  std::unique_lock guard(lock);
  if (localNode == nullptr) return OK;
  localNode->setHeartbeatDocsetTID(id);
  recomputePartitionState(localNode->getPartitionID());
  return OK;
}

ErrorCode ClusterMonitor::setLocalIsCreateCoordinator(bool value) {
  std::unique_lock guard(lock);
  if (localNode != nullptr) localNode->setIsCreateCoordinator(value);
  return OK;
}

ErrorCode ClusterMonitor::setLocalIsRestoreCoordinator(bool value) {
  std::unique_lock guard(lock);
  if (localNode != nullptr) localNode->setIsRestoreCoordinator(value);
  return OK;
}

bool ClusterMonitor::getLocalIsCreateCoordinator() const {
  std::shared_lock guard(lock);
  bool create = false;
  bool restore = false;
  if (localNode != nullptr)
    localNode->getHeartbeatInfo(nullptr, nullptr, nullptr, &create, &restore);
  return create;
}

bool ClusterMonitor::getLocalIsRestoreCoordinator() const {
  std::shared_lock guard(lock);
  bool create = false;
  bool restore = false;
  if (localNode != nullptr)
    localNode->getHeartbeatInfo(nullptr, nullptr, nullptr, &create, &restore);
  return restore;
}

int ClusterMonitor::setNodeOffline(const String& name) {
  std::unique_lock guard(lock);
  BRNode* node = findNodeByName(name);
  if (node == nullptr) return 1;
  node->setHeartbeatState(BRNode::NS_OFFLINE);
  recomputePartitionState(node->getPartitionID());
  return 0;
}

bool ClusterMonitor::isShuttingDown() const {
  std::shared_lock guard(lock);
  return shuttingDown;
}

bool ClusterMonitor::isInitialized() const {
  std::shared_lock guard(lock);
  return initialized;
}

uint32_t ClusterMonitor::getNodeCount() const {
  std::shared_lock guard(lock);
  return nodeCount;
}

bool ClusterMonitor::getInitStatusOk() const {
  std::shared_lock guard(lock);
  return initStatusOk;
}

bool ClusterMonitor::isHeartbeatRunning() const {
  // shutdown() holds this mutex while it joins, so a call made during a shutdown waits until the
  // thread has ended.
  std::lock_guard guard(heartbeatControl);
  return heartbeat != nullptr;
}

// ---- states and transaction ids ----------------------------------------------

ClusterMonitor::ClusterState ClusterMonitor::getClusterState(bool index) const {
  std::shared_lock guard(lock);
  return index ? indexState : queryState;
}

ClusterMonitor::ClusterState ClusterMonitor::getPartitionClusterState(unsigned char partition,
                                                                      bool index) const {
  std::shared_lock guard(lock);
  const auto& states = index ? partitionIndexStates : partitionQueryStates;
  return partition < states.size() ? states[partition] : CS_UNAVAILABLE;
}

IndexRecordID ClusterMonitor::getMinDocsetTID() const {
  std::shared_lock guard(lock);
  return minDocsetTID;
}

IndexRecordID ClusterMonitor::getMinLexiconTID() const {
  std::shared_lock guard(lock);
  return minLexiconTID;
}

IndexRecordID ClusterMonitor::getMaxLexiconTID() const {
  std::shared_lock guard(lock);
  return maxLexiconTID;
}

IndexRecordID ClusterMonitor::getMaxDocsetTIDOfLocalPartition() const {
  std::shared_lock guard(lock);
  IndexRecordID best;
  if (localNode == nullptr || localNode->getPartitionID() >= nodes.size()) return best;
  // Members are counted whatever their state, offline ones included, unlike in
  // recomputeTransactionIDs.
  for (const BRNode& node : nodes[localNode->getPartitionID()]) {
    if (best < node.getHeartbeatDocsetTID()) best = node.getHeartbeatDocsetTID();
  }
  return best;
}

// The caller must hold "lock" exclusively. It recounts the members of one partition and touches
// the overall states only when that partition's state changed.
void ClusterMonitor::recomputePartitionState(unsigned partition) {
  if (partition >= nodes.size() || partition >= partitionQueryStates.size()) return;
  const auto& members = nodes[partition];
  size_t noQuery = std::count_if(members.begin(), members.end(), [](const BRNode& n) {
    return cannotQuery(n.getHeartbeatState());
  });
  size_t noIndex = std::count_if(members.begin(), members.end(), [](const BRNode& n) {
    return cannotIndex(n.getHeartbeatState());
  });
  ClusterState query = partitionState(noQuery, members.size());
  ClusterState index = partitionState(noIndex, members.size());
  if (query != partitionQueryStates[partition]) {
    partitionQueryStates[partition] = query;
    queryState = overallState(partitionQueryStates);
  }
  if (index != partitionIndexStates[partition]) {
    partitionIndexStates[partition] = index;
    indexState = overallState(partitionIndexStates);
  }
  // Runs even if no state changed, because the setters of transaction ids rely on this call.
  recomputeTransactionIDs();
}

void ClusterMonitor::recomputeTransactionIDs() {
  std::vector<IndexRecordID> lexicon;
  std::vector<IndexRecordID> docset;
  for (const auto& members : nodes) {
    for (const BRNode& node : members) {
      // Nodes below NS_RECOVER are left out, so an offline node's old id does not hold the minimum
      // down. With docset ids 5, 7 and 9 where the node at 5 is offline, the minimum is 7.
      if (node.getHeartbeatState() < BRNode::NS_RECOVER) continue;
      lexicon.push_back(node.getHeartbeatLexiconTID());
      docset.push_back(node.getHeartbeatDocsetTID());
    }
  }
  std::sort(lexicon.begin(), lexicon.end());
  std::sort(docset.begin(), docset.end());
  // With no node left to count, the ids fall back to default values rather than keeping old ones.
  minLexiconTID = lexicon.empty() ? IndexRecordID() : lexicon.front();
  maxLexiconTID = lexicon.empty() ? IndexRecordID() : lexicon.back();
  minDocsetTID = docset.empty() ? IndexRecordID() : docset.front();
}

// ---- receivers of messages ------------------------------------------------------

uint32_t ClusterMonitor::nextRoundRobin(unsigned partition) {
  std::lock_guard guard(roundRobinLock);
  if (partition >= roundRobin.size() || nodes[partition].empty()) return 0;
  uint32_t& counter = roundRobin[partition];
  // The counter moves before it is used: with three members and a start at 0, the calls yield 1,
  // 2, 0, 1.
  if (++counter >= nodes[partition].size()) counter = 0;
  return counter;
}

// Picks one node per partition. When a partition has no suitable node the others are still
// delivered, so on EC_INCOMPLETE_NODE_SET the list holds a partial choice.
ErrorCode ClusterMonitor::chooseNodesForMessage(std::vector<BRNode>& out,
                                                BRNode::NodeState minState, bool includeLocal) {
  out.clear();
  out.reserve(16);
  std::shared_lock guard(lock);
  ErrorCode result = OK;
  int localPartition = localNode != nullptr ? localNode->getPartitionID() : -1;
  for (unsigned p = 0; p < nodes.size(); ++p) {
    // The local partition is served by the local node or not at all; no other member stands in.
    // Without includeLocal the whole partition is skipped, and that is not an error.
    if (static_cast<int>(p) == localPartition) {
      if (!includeLocal) continue;
      if (atLeast(*localNode, minState)) {
        out.push_back(*localNode);
      } else {
        result = EC_INCOMPLETE_NODE_SET;
      }
      continue;
    }
    bool found = false;
    // At most one try per member, so the loop ends even when none qualifies. The counter moves on
    // with each try, which spreads messages over the members.
    for (size_t tries = 0; tries < nodes[p].size() && !found; ++tries) {
      const BRNode& candidate = nodes[p][nextRoundRobin(p)];
      if (atLeast(candidate, minState)) {
        out.push_back(candidate);
        found = true;
      }
    }
    if (!found) result = EC_INCOMPLETE_NODE_SET;
  }
  return result;
}

ErrorCode ClusterMonitor::getLocalPartitionNodes(std::vector<BRNode>& out,
                                                 BRNode::NodeState minState,
                                                 bool includeLocal) const {
  out.clear();
  out.reserve(16);
  std::shared_lock guard(lock);
  if (localNode == nullptr || localNode->getPartitionID() >= nodes.size()) return OK;
  ErrorCode result = OK;
  for (const BRNode& node : nodes[localNode->getPartitionID()]) {
    if (isLocal(node) && !includeLocal) continue;
    if (atLeast(node, minState)) {
      out.push_back(node);
    } else {
      // A single member below minState already makes the result incomplete; getAllNodes is milder.
      result = EC_INCOMPLETE_NODE_SET;
    }
  }
  return result;
}

ErrorCode ClusterMonitor::getAllNodes(std::vector<BRNode>& out, BRNode::NodeState minState,
                                      bool includeLocal) const {
  out.clear();
  out.reserve(16);
  std::shared_lock guard(lock);
  ErrorCode result = OK;
  for (const auto& members : nodes) {
    size_t before = out.size();
    for (const BRNode& node : members) {
      if (isLocal(node) && !includeLocal) continue;
      if (atLeast(node, minState)) out.push_back(node);
    }
    // Incomplete only if a partition added nobody: with one of three members offline, the result
    // is still OK.
    if (out.size() == before) result = EC_INCOMPLETE_NODE_SET;
  }
  return result;
}

// ---- set-up ----------------------------------------------------------------------

void ClusterMonitor::createLocalNode(const String& name) {
  nodes.assign(1, std::vector<BRNode>{BRNode(name, resolveOwnAddress(), localPort, 0)});
  localNode = &nodes[0][0];
}

// Checks name, address and port in that order. On the first mismatch the monitor falls back to a
// table with just the local node, and the code returned tells which check failed.
ErrorCode ClusterMonitor::setLocalNode(const String& name) {
  if (localNode != nullptr) previousLocalNode = std::make_unique<BRNode>(*localNode);
  BRNode* found = findNodeByName(name);
  if (found == nullptr) {
    createLocalNode(name);
    route(2, name + " not in cluster.nodes");
    return EC_NODE_NOT_IN_FILE;
  }
  if (found->getAddress() != resolveOwnAddress()) {
    createLocalNode(name);
    route(2, name + " configured to run on different machine");
    return EC_MACHINE_NAME_MISMATCH;
  }
  // A record kept from before a re-read takes precedence over localPort. If the node ran on port
  // 7000 and the new file says 7001, the result is EC_PORT_MISMATCH.
  uint16_t expected = previousLocalNode ? previousLocalNode->getPort() : localPort;
  if (found->getPort() != expected) {
    createLocalNode(name);
    route(1, name + " configured to run on different port");
    return EC_PORT_MISMATCH;
  }
  previousLocalNode.reset();
  localNode = found;
  return OK;
}

// The caller must hold "lock" exclusively. localNode is cleared right after the table is replaced
// because it pointed into the old one.
ErrorCode ClusterMonitor::initializeUnlocked(const String& localNodeName) {
  nodes = nodesFile.getNodes();
  localNode = nullptr;
  nodeCount = nodesFile.getNodeCount();
  ErrorCode r = setLocalNode(localNodeName);
  queryState = CS_UNAVAILABLE;
  indexState = CS_UNAVAILABLE;
  minDocsetTID = minLexiconTID = maxLexiconTID = IndexRecordID();
  // Sizes the per-partition arrays to match the table; after a failed setLocalNode the table has a
  // single partition.
  size_t partitions = r == OK ? std::max<size_t>(nodes.size(), 1) : 1;
  partitionQueryStates.assign(partitions, CS_UNAVAILABLE);
  partitionIndexStates.assign(partitions, CS_UNAVAILABLE);
  {
    std::lock_guard guard(roundRobinLock);
    roundRobin.assign(partitions, 0);
  }
  initialized = true;
  initStatusOk = r == OK;
  shuttingDown = false;
  return r;
}

ErrorCode ClusterMonitor::readClusterNodesFile(const String& path, const String& localNodeName,
                                               unsigned short port) {
  ErrorCode r;
  {
    std::unique_lock guard(lock);
    localPort = port;
  }
  route(1, String("Reading cluster.nodes file ") + path);
  // The file is loaded into a local object without the lock, so readers are not held up, and a
  // file that fails to load leaves the table as it was.
  ClusterNodesFile file;
  ErrorCode fileResult = file.load(path);
  // These two codes are tolerated: the monitor is set up all the same and the code is returned at
  // the end, so a result other than OK does not always mean failure.
  if (fileResult != OK && fileResult != EC_CANNOT_RESOLVE_HOSTNAME &&
      fileResult != EC_PARTITIONS_ARE_INCOMPLETE) {
    return fileResult;
  }
  bool startHeartbeat = false;
  {
    std::unique_lock guard(lock);
    nodesFile = file;
    r = initializeUnlocked(localNodeName);
    // A cluster of one node has nobody to exchange heartbeats with. The thread is started after
    // the lock is released, which keeps heartbeatControl from being taken inside "lock".
    startHeartbeat = r == OK && nodeCount > 1;
  }
  if (r != OK) {
    reportError(r, "Initializing the cluster monitor", __FILE__, __LINE__);
    return r;
  }
  if (startHeartbeat) startHeartbeatThread();
  if (fileResult != OK)
    reportError(fileResult, "Reading the cluster nodes file", __FILE__, __LINE__);
  return fileResult;
}

void ClusterMonitor::startHeartbeatThread() {
  std::lock_guard control(heartbeatControl);
  if (heartbeat) return;
  BRSocketMgr::instance();  // made first, so that it is stopped after the heartbeat at exit
  static HeartbeatExitGuard exitGuard;
  heartbeat = std::make_unique<Thread>(&ClusterMonitor::heartbeatThread, this, "heartbeat");
  // Dropping the object lets isHeartbeatRunning() return false and lets a later call try again.
  if (heartbeat->lastResult() != 0) heartbeat.reset();
}

// Carries state and coordinator flags over by node name, so known nodes need not start as offline
// until their next heartbeat. Transaction ids are passed as defaults, the time is set to now, and
// nodes gone from the new table are dropped.
void ClusterMonitor::mergeNodeStates(const std::vector<std::vector<BRNode>>& oldNodes) {
  for (const auto& members : oldNodes) {
    for (const BRNode& old : members) {
      BRNode* current = findNodeByName(old.getName());
      if (current == nullptr) continue;
      bool create = false;
      bool restore = false;
      BRNode::NodeState state = BRNode::NS_OFFLINE;
      old.getHeartbeatInfo(&state, nullptr, nullptr, &create, &restore);
      current->updateHeartbeat(state, IndexRecordID(), IndexRecordID(), nowSeconds(), create,
                               restore);
    }
  }
  for (unsigned p = 0; p < nodes.size(); ++p) recomputePartitionState(p);
}

ErrorCode ClusterMonitor::ReinitializeFromFile(const String& path) {
  ClusterNodesFile file;
  ErrorCode fileResult = file.load(path);
  if (fileResult != OK && fileResult != EC_CANNOT_RESOLVE_HOSTNAME &&
      fileResult != EC_PARTITIONS_ARE_INCOMPLETE) {
    return fileResult;
  }
  BRNode previous;
  {
    std::shared_lock guard(lock);
    // An unchanged file ends here, before the thread, the sockets or the queue are disturbed.
    if (file.getChecksum() == nodesFile.getChecksum()) return OK;
    // A copy is needed, since localNode points into the table that is replaced below.
    if (localNode != nullptr) previous = *localNode;
  }
  // Must be called without "lock", because it joins a thread that takes it. Once the heartbeat,
  // the sockets and the queue are stopped or emptied, the table can be exchanged.
  shutdown();
  BRSocketMgr::shutdownLocked();
  BRMessageMgr::instance()->clearQueue(false);

  ErrorCode r;
  bool ok = false;
  bool startHeartbeat = false;
  {
    std::unique_lock guard(lock);
    nodesFile = file;
    initialized = false;
    // Gives setLocalNode the port to compare the new file with.
    previousLocalNode = std::make_unique<BRNode>(previous);
    std::vector<std::vector<BRNode>> oldNodes;
    // Keeps the old records alive for mergeNodeStates after the new table is in place.
    oldNodes.swap(nodes);
    nodeCount = 0;
    shuttingDown = false;
    localNode = nullptr;
    note(0, "ReinitializeFromFile: Calling initializeUnlocked");
    r = initializeUnlocked(previous.getName());
    mergeNodeStates(oldNodes);
    if (r == OK) {
      note(0, "ReinitializeFromFile: initstatus was ok");
      bool create = false;
      bool restore = false;
      BRNode::NodeState state = BRNode::NS_OFFLINE;
      previous.getHeartbeatInfo(&state, nullptr, nullptr, &create, &restore);
      // Puts the local node's former state back from the copy, and also its durability, which
      // mergeNodeStates does not carry over. The partition state is recomputed afterwards to take
      // it in.
      localNode->setIsCreateCoordinator(create);
      localNode->setIsRestoreCoordinator(restore);
      localNode->setHeartbeatState(state);
      if (previous.getDurability() != -1) localNode->setDurability(previous.getDurability());
      recomputePartitionState(localNode->getPartitionID());
    }
    ok = initStatusOk;
    startHeartbeat = r == OK && nodeCount > 1;
  }
  if (ok) BRSocketMgr::restartLocked();
  if (startHeartbeat) startHeartbeatThread();
  if (r != OK) {
    reportError(r, "Re-reading the cluster nodes file", __FILE__, __LINE__);
    return r;
  }
  if (fileResult != OK) {
    reportError(fileResult, "Re-reading the cluster nodes file", __FILE__, __LINE__);
  }
  return fileResult;
}

// Stops the heartbeat thread and waits until it has ended, so that a new
// initialisation never finds two.
bool ClusterMonitor::shutdown() {
  note(0, "ClusterMonitor shutting down...");
  // Held through the join, so no other thread can start a second heartbeat thread in the meantime.
  std::lock_guard control(heartbeatControl);
  if (heartbeat) {
    {
      std::unique_lock guard(lock);
      // Set only when a thread exists; the flag stays true until the next initialisation clears
      // it.
      shuttingDown = true;
    }
    note(0, "ClusterMonitor waiting to join heartbeat thread...");
    heartbeat->join();
    heartbeat.reset();
  }
  note(0, "ClusterMonitor shutdown complete");
  return true;
}

// ---- heartbeat thread -------------------------------------------------------------

void* ClusterMonitor::heartbeatThread(void* argument) {
  auto* monitor = static_cast<ClusterMonitor*>(argument);
  const std::vector<uint32_t> types{BRMsg::MSG_PING, BRMsg::MSG_HEARTBEAT};
  while (monitor != nullptr && !monitor->isShuttingDown()) monitor->heartbeatPeriod(types);
  return nullptr;
}

// One heartbeat interval: take in heartbeats and pings until it runs out,
// then tell the others about the local node.
void ClusterMonitor::heartbeatPeriod(const std::vector<uint32_t>& types) {
  // The interval is read anew for each period, so a changed setting takes effect from the next
  // one.
  CountdownTimer period(getHeartbeatInterval());
  BRMessageMgr* queue = BRMessageMgr::instance();
  while (!period.expired()) {
    if (isShuttingDown()) return;
    // The smaller value keeps the last wait from overrunning the period: with 0.1 seconds left,
    // the slice is 0.1 and not 0.25.
    CountdownTimer slice(std::min(kQueueSlice, period.remaining()));
    std::unique_ptr<BRMsg> message;
    ErrorCode r = queue->dequeue(types, message, slice);
    if (r == EC_SHUTTING_DOWN) {
      // A closed queue is reopened by whoever closed it; wait for that.
      if (isShuttingDown()) return;
      // Sleeps for the rest of the slice, since a closed queue may answer at once and the loop
      // would otherwise spin.
      std::this_thread::sleep_for(std::chrono::duration<double>(slice.remaining()));
      continue;
    }
    // Running out of time without a message is the normal idle case and just leads to the next
    // slice.
    if (r != OK || !message) continue;
    if (message->getType() == BRMsg::MSG_HEARTBEAT) {
      applyHeartbeat(*message);
    } else {
      answerPing(message);
    }
    // After answerPing the pointer holds the reply, so for a ping it is the reply that is marked
    // done here.
    message->setState(BRMsg::MSG_DONE);
  }
  // Asked again because the flag may have been set during the last slice.
  if (!isShuttingDown()) sendHeartbeat();
}

// A heartbeat that cannot be read is logged and dropped; the thread goes on.
void ClusterMonitor::applyHeartbeat(BRMsg& message) {
  String payload;
  message.getPayload(payload);
  HeartbeatInfo info;
  // The payload is parsed before the lock is taken, so a bad message costs the readers nothing.
  if (!info.readFrom(payload)) {
    note(3, "Error deserializing heartbeat message", "HeartbeatThread");
    return;
  }
  std::unique_lock guard(lock);
  BRNode* node = findNodeByName(info.name);
  if (node == nullptr) {
    note(0, String("Heartbeat from unknown node : ") + info.name);
    return;
  }
  if (node->updateHeartbeat(static_cast<BRNode::NodeState>(info.state), info.lexiconTID,
                            info.docsetTID, nowSeconds(), info.isCreateCoordinator,
                            info.isRestoreCoordinator)) {
    // The cluster states and ids are recomputed only when updateHeartbeat returns true.
    recomputePartitionState(node->getPartitionID());
  }
}

// Sends the reply on the calling heartbeat thread and then hands it back in place of the ping,
// which is destroyed only after the send has ended.
void ClusterMonitor::answerPing(std::unique_ptr<BRMsg>& ping) {
  std::unique_ptr<BRMsg> reply = ping->createReply(BRMsg::MSG_PING_RESPONSE);
  CountdownTimer timer(kPingAnswerSeconds);
  reply->send(BRMsg::EXISTING_SOCKETS, nullptr, timer);
  if (reply->getState() != BRMsg::MSG_SEND_COMPLETE) {
    note(2, String("Ping response send status = ") + BRMsg::msgStateAsString(reply->getState()),
         "Heartbeat Thread");
  }
  ping = std::move(reply);
}

void ClusterMonitor::sendHeartbeat() {
  String payload;
  {
    // The lock covers just building the payload. The send below can last a whole interval, and
    // holding the lock that long would block the setters.
    std::shared_lock guard(lock);
    if (localNode == nullptr) return;
    HeartbeatInfo info;
    info.name = localNode->getName();
    BRNode::NodeState state = BRNode::NS_OFFLINE;
    bool create = false;
    bool restore = false;
    localNode->getHeartbeatInfo(&state, &info.lexiconTID, &info.docsetTID, &create, &restore);
    info.state = static_cast<uint32_t>(state);
    info.isCreateCoordinator = create;
    info.isRestoreCoordinator = restore;
    info.writeTo(payload);
    note(0,
         String("Sending heartbeat: ") + "name=" + info.name +
             ", state=" + BRNode::nodeStateAsString(state) + ", TID=" + info.docsetTID.toString(),
         "Heartbeat Thread");
  }
  BRMsg message(BRMsg::MSG_HEARTBEAT, BRMsg::Version{}, static_cast<const char*>(payload),
                payload.getLength(), nullptr, true);
  // The send may take up to one interval. With 5 seconds of receiving before it, two heartbeats
  // can start about 10 seconds apart.
  CountdownTimer timer(getHeartbeatInterval());
  message.send(BRMsg::ALL_NODES, nullptr, timer);
  // A failed send is only logged; the next period sends a fresh heartbeat with the state of that
  // moment.
  if (message.getState() != BRMsg::MSG_SEND_COMPLETE) {
    note(1, String("Heartbeat send status = ") + BRMsg::msgStateAsString(message.getState()),
         "Heartbeat Thread");
  }
  message.setState(BRMsg::MSG_DONE);
}

}  // namespace BRSearchUtil

/*
 * Keeps a cached cluster status and derives from it the list of nodes that may be handed out.
 * getConnection refreshes the status when it is stale and takes the next node in turn; failover
 * always refreshes and picks the neighbour of the failed node. Both go through getWorkingServer,
 * which calls getStatus and then rebuildWorkingList if the outcome calls for it. These private
 * steps take no lock themselves and rely on the caller holding the mutex.
 */
#include "capi/core/connection/CQXClusterFailoverConFactory.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXBaseConnectionImpl.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/connection/ClusterStatusSource.h"
#include "searchutil/io/SocketUtil.h"

using BRSearchUtil::BRNode;
using BRSearchUtil::ErrorCode;
using BRSearchUtil::String;

namespace {

// Seconds a status stays fresh, by the cluster's query state.
constexpr int kLifetimeByQueryState[] = {0, 30, 300, 600};

String targetOf(const String& host, int port) { return host + ":" + String(port); }

std::int64_t systemSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The heartbeat state is compared as well, so a node that merely goes down or comes up makes the
// status count as changed and the working list is rebuilt.
bool sameNode(const BRNode& a, const BRNode& b) {
  return a.getName() == b.getName() && a.getAddress() == b.getAddress() &&
         a.getPort() == b.getPort() && a.getPartitionID() == b.getPartitionID() &&
         a.getHeartbeatState() == b.getHeartbeatState();
}

}  // namespace

CQXClusterFailoverConFactory::CQXClusterFailoverConFactory()
    : CQXClusterFailoverConFactory(systemSeconds, fetchClusterStatus) {}

CQXClusterFailoverConFactory::CQXClusterFailoverConFactory(Clock clock, StatusSource statusSource)
    : clock(std::move(clock)), statusSource(std::move(statusSource)) {}

CQXClusterFailoverConFactory& CQXClusterFailoverConFactory::getInstance() {
  static CQXClusterFailoverConFactory instance;
  return instance;
}

// States outside the table give 0 instead of reading past it: 1 gives 30, while -1 and 4 give 0.
int CQXClusterFailoverConFactory::statusLifetimeOf(int queryState) {
  constexpr int states = static_cast<int>(std::size(kLifetimeByQueryState));
  return queryState >= 0 && queryState < states ? kLifetimeByQueryState[queryState] : 0;
}

// Picks the node under the lock but builds the connection after releasing it. No socket is opened
// here; that happens when the connection is first used.
std::unique_ptr<IQXConnection> CQXClusterFailoverConFactory::getConnection() {
  Server server;
  float connectionTimeout = 0.0f;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const std::int64_t now = clock();
    // With a status taken at 1000 and a lifetime of 30, a call at 1030 still uses it and a call at
    // 1031 fetches anew.
    const bool forceNewStatus = !status || statusTime + statusLifetime < now;
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return String("CQXClusterFailoverConFactory::getConnection() _status=") +
             String(status ? 1 : 0) + ", _timeout=" + String(statusLifetime);
    });
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return String("CQXClusterFailoverConFactory::getConnection() last status time was ") +
             String(static_cast<long>(statusTime)) + ", currently is " +
             String(static_cast<long>(now)) +
             ", forcing new status=" + (forceNewStatus ? "true" : "false");
    });
    server = getWorkingServer(forceNewStatus);
    // getWorkingServer reports an empty working list as a default Server, with no host and port 0.
    if (server.host.getLength() == 0 || server.port == 0) {
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return "CQXClusterFailoverConFactory::getConnection() no working servers remaining, "
               "setting status to null and _statusTime to 0, and throwing exception";
      });
      // Without a status the next call has to ask the cluster again, so nodes that come back are
      // noticed at once.
      dropStatus();
      throw EQXIOException("There are no active Search Servers.");
    }
    connectionTimeout = timeout;
  }
  // Passing this factory along is what routes the connection's failover() back here.
  auto connection = std::make_unique<CQXBaseConnectionImpl>(server.host, server.port, this);
  connection->setSoTimeout(connectionTimeout);
  return connection;
}

// The caller must hold the mutex. When the fetched status equals the old one, the list and the
// round robin position stay as they are, so refreshing does not favour the first node.
CQXClusterFailoverConFactory::Server CQXClusterFailoverConFactory::getWorkingServer(
    bool forceNewStatus) {
  if (forceNewStatus) {
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return "CQXClusterFailoverConFactory::getWorkingServer() Updating server list from cluster";
    });
    const ErrorCode result = getStatus();
    if (result == BRSearchUtil::EC_CLUSTER_STATUS_CHANGED ||
        result == BRSearchUtil::EC_CLUSTER_STATUS_UNAVAILABLE) {
      rebuildWorkingList();
    }
  }
  if (workingServers.empty()) return {};
  if (nextServer >= workingServers.size()) nextServer = 0;
  Server result = workingServers[nextServer];
  // Three working servers are handed out as 0, 1, 2, 0 and so on.
  nextServer = (nextServer + 1) % workingServers.size();
  return result;
}

// After a reset nothing of the cluster is known any more, and the servers
// that the caller configured are the way back to it.
ErrorCode CQXClusterFailoverConFactory::getStatus() {
  // Moving the status out leaves none in place, so if no server answers the factory ends up
  // without a status, while the old one remains available for the comparison below.
  std::unique_ptr<IQXClusterStatusResponse> old = std::move(status);
  statusLifetime = 0;
  const std::vector<Server> asked = knownServers.empty() ? configuredServers : knownServers;
  // Servers are asked in list order under the mutex, so the status source must not call back into
  // this factory: the mutex is not recursive and would deadlock.
  for (const Server& server : asked) {
    try {
      IQXConnectionFactory* single = CQXSingleHostConFactory::getFactory(server.host, server.port);
      single->setSoTimeout(timeout);
      std::unique_ptr<IQXConnection> connection = single->getConnection();
      connection->setSoTimeout(timeout);
      status = statusSource(*connection);
    } catch (const std::exception& e) {
      // A server that fails costs only its own turn; the loop goes on to the next one.
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return String("CQXClusterFailoverConFactory::getStatus() no status from ") +
               targetOf(server.host, server.port) + ": " + e.what();
      });
      status.reset();
    }
    if (status) break;
  }
  if (status) {
    // Read after the reply arrived, so the time spent asking does not shorten the lifetime.
    statusTime = clock();
    statusLifetime = statusLifetimeOf(status->getClusterQueryState());
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return String("CQXClusterFailoverConFactory::getStatus() Timeout set to ") +
             String(statusLifetime);
    });
  }
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return status ? "CQXClusterFailoverConFactory::getStatus() successful"
                  : "CQXClusterFailoverConFactory::getStatus() unsuccessful";
  });
  if (!status) return BRSearchUtil::EC_CLUSTER_STATUS_UNAVAILABLE;
  return sameStatus(status.get(), old.get()) ? BRSearchUtil::OK
                                             : BRSearchUtil::EC_CLUSTER_STATUS_CHANGED;
}

bool CQXClusterFailoverConFactory::sameStatus(const IQXClusterStatusResponse* a,
                                              const IQXClusterStatusResponse* b) {
  // One missing status differs from a present one, so the first status after a reset counts as
  // changed and fills the working list.
  if (a == nullptr || b == nullptr) return a == b;
  const auto& left = a->getNodeInfo();
  const auto& right = b->getNodeInfo();
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), sameNode);
}

// A node whose host did not resolve has address 0, and 0.0.0.0 would reach
// this machine: such a node is neither asked nor handed out.
void CQXClusterFailoverConFactory::rebuildWorkingList() {
  workingServers.clear();
  // Without a status the working list stays empty but the known servers are kept, so the next
  // getStatus still has nodes to ask.
  if (status) {
    knownServers.clear();
    for (const BRNode& node : status->getNodeInfo()) {
      if (node.getAddress() == 0) continue;
      Server server{BRSearchUtil::SocketUtil::convertIPv4ToDottedQuad(node.getAddress()),
                    node.getPort()};
      // Offline nodes are remembered as known and can be asked for a status later; only the check
      // below admits a node to the working list.
      knownServers.push_back(server);
      if (node.getHeartbeatState() > BRNode::NS_OFFLINE) {
        qxTrace(APIGlobals::TRACE_DETAIL, [&] {
          return String("CQXClusterFailoverConFactory::rebuildWorkingList() Adding server ") +
                 targetOf(server.host, server.port) + " to working list";
        });
        workingServers.push_back(server);
      }
    }
  }
  nextServer = 0;
}

// The working list must not be empty. With A, B, C a failure of B leads to C and a failure of C to
// A; a failed node that the new status no longer lists as working leads to A.
CQXClusterFailoverConFactory::Server CQXClusterFailoverConFactory::nextAfter(
    const Server& failed) const {
  auto found = std::find(workingServers.begin(), workingServers.end(), failed);
  if (found == workingServers.end()) return workingServers.front();
  ++found;
  return found == workingServers.end() ? workingServers.front() : *found;
}

// The next node is the one after the failed node in the working list, not
// the next of the shared round robin: other threads move that on at any
// time, and could lead this request back to a node it already tried.
bool CQXClusterFailoverConFactory::failover(IQXConnectionImpl& connection) {
  const Server failed{connection.getHostName(), connection.getPort()};
  // The old stream has to go first: getStream returns an open stream as it is and would keep
  // talking to the failed node.
  connection.close();
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return String("CQXClusterFailoverConFactory::failover() failover called on ") +
           targetOf(failed.host, failed.port);
  });
  Server next;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Called for the refresh alone; the server it returns is ignored, though the round robin still
    // moves on by one.
    getWorkingServer(true);
    if (workingServers.empty()) return false;
    next = nextAfter(failed);
  }
  // The failed node is the only working one, so there is nowhere else to go.
  if (next == failed) return false;
  auto* base = dynamic_cast<CQXBaseConnectionImpl*>(&connection);
  if (base == nullptr) return false;
  // Only the target changes here; the socket to the new node is opened by the next connect or
  // getStream.
  base->setHostName(next.host);
  base->setPort(next.port);
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return String("CQXClusterFailoverConFactory::failover() Failover trying: ") +
           targetOf(next.host, next.port);
  });
  return true;
}

// Callers hold the mutex. A missing status is what forces the next getConnection to fetch.
void CQXClusterFailoverConFactory::dropStatus() {
  statusTime = 0;
  statusLifetime = 0;
  status.reset();
}

void CQXClusterFailoverConFactory::reset() {
  std::lock_guard<std::mutex> lock(mutex);
  knownServers.clear();
  workingServers.clear();
  nextServer = 0;
  dropStatus();
}

// Each list has its own duplicate check because a rebuild replaces the known servers and leaves
// the configured ones alone. The working list is not touched: a new server is handed out only once
// a status lists it as up.
void CQXClusterFailoverConFactory::addServer(const String& host, int port) {
  std::lock_guard<std::mutex> lock(mutex);
  const Server server{host, port};
  if (std::find(configuredServers.begin(), configuredServers.end(), server) ==
      configuredServers.end()) {
    configuredServers.push_back(server);
  }
  if (std::find(knownServers.begin(), knownServers.end(), server) == knownServers.end()) {
    knownServers.push_back(server);
  }
}

void CQXClusterFailoverConFactory::removeServer(const String& host, int port) {
  bool lastGone = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const Server server{host, port};
    if (auto it = std::find(knownServers.begin(), knownServers.end(), server);
        it != knownServers.end()) {
      knownServers.erase(it);
    }
    if (auto it = std::find(configuredServers.begin(), configuredServers.end(), server);
        it != configuredServers.end()) {
      configuredServers.erase(it);
    }
    lastGone = configuredServers.empty();
  }
  // reset locks the same mutex, so it can run only after the block above has released it.
  if (lastGone) reset();
}

// Applies to status requests and connections made from now on; connections already handed out keep
// their own value.
void CQXClusterFailoverConFactory::setSoTimeout(float microseconds) {
  std::lock_guard<std::mutex> lock(mutex);
  timeout = microseconds;
}

float CQXClusterFailoverConFactory::getSoTimeout() const {
  std::lock_guard<std::mutex> lock(mutex);
  return timeout;
}

// Returns a copy made under the lock, which the caller can walk while other threads change the
// list.
std::vector<CQXClusterFailoverConFactory::Server>
CQXClusterFailoverConFactory::getConfiguredServers() const {
  std::lock_guard<std::mutex> lock(mutex);
  return configuredServers;
}

std::vector<CQXClusterFailoverConFactory::Server> CQXClusterFailoverConFactory::getKnownServers()
    const {
  std::lock_guard<std::mutex> lock(mutex);
  return knownServers;
}

std::vector<CQXClusterFailoverConFactory::Server> CQXClusterFailoverConFactory::getWorkingServers()
    const {
  std::lock_guard<std::mutex> lock(mutex);
  return workingServers;
}

bool CQXClusterFailoverConFactory::hasStatus() const {
  std::lock_guard<std::mutex> lock(mutex);
  return status != nullptr;
}

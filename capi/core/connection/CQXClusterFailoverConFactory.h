#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "capi/core/connection/IQXConnectionFactory.h"
#include "capi/core/response/CQXClusterStatusResponse.h"
#include "searchutil/base/ErrorCode.h"

// Hands out connections to the nodes of one search cluster, round robin over
// the nodes that are up, and moves a failed connection to another node.
//
// The nodes come from the cluster's status, fetched from the servers that
// the caller configured (and, once a status arrived, from the nodes it
// listed) and kept for a time that depends on the cluster's health: 30 s
// partial, 300 s impaired, 600 s complete, not at all when unavailable. A
// node that is offline, or whose host did not resolve, is never handed out.
//
// Failover walks the working list from the failed node onwards, so one
// request meets every working node once before the sender gives up, whatever
// other threads take from the round robin meanwhile. Every failover fetches
// a new status first.
//
// Every operation may be called from any thread; one mutex guards all state
// and is held while a status is fetched, each status request bounded by the
// factory's socket time-out. getConnection throws EQXIOException "There are
// no active Search Servers." when no node is up. The process has one
// instance (getInstance), which is never deleted by callers; tests may make
// their own with a clock and a status source of their choosing.
class CQXClusterFailoverConFactory : public IQXConnectionFactoryImpl {
 public:
  static constexpr float DEFAULT_TIMEOUT = 600000000.0f;  // 600 seconds

  struct Server {
    BRSearchUtil::String host;
    int port = 0;
    bool operator==(const Server& other) const { return port == other.port && host == other.host; }
  };

  // Seconds since 1970.
  using Clock = std::function<std::int64_t()>;
  // One status request to the node of the connection.
  using StatusSource =
      std::function<std::unique_ptr<IQXClusterStatusResponse>(IQXConnection& connection)>;

  CQXClusterFailoverConFactory();
  CQXClusterFailoverConFactory(Clock clock, StatusSource statusSource);
  ~CQXClusterFailoverConFactory() override = default;
  CQXClusterFailoverConFactory(const CQXClusterFailoverConFactory&) = delete;
  CQXClusterFailoverConFactory& operator=(const CQXClusterFailoverConFactory&) = delete;

  static CQXClusterFailoverConFactory& getInstance();

  std::unique_ptr<IQXConnection> getConnection() override;
  void setSoTimeout(float microseconds) override;
  float getSoTimeout() const;
  void addServer(const BRSearchUtil::String& host, int port) override;
  void removeServer(const BRSearchUtil::String& host, int port) override;
  bool failover(IQXConnectionImpl& connection) override;
  // Forgets the status and the nodes; the configured servers stay and are
  // asked again for the next status.
  void reset() override;

  std::vector<Server> getConfiguredServers() const;
  std::vector<Server> getKnownServers() const;
  std::vector<Server> getWorkingServers() const;
  bool hasStatus() const;

  // Asks one node whether it is alive: connects with the given time-out
  // (microseconds), checks its greeting, sends "ping" without a request key,
  // reads the reply to its end and closes. Throws EQXIOException (or
  // EQXRequestException when the acknowledgement word is not set) on failure.
  static void pingServer(IQXConnectionImpl& connection, float timeout);

  // Seconds that a status of the given cluster query state stays fresh.
  static int statusLifetimeOf(int queryState);
  // Same nodes (name, address, port, partition, state) in the same order;
  // two missing statuses are the same.
  static bool sameStatus(const IQXClusterStatusResponse* a, const IQXClusterStatusResponse* b);

 private:
  BRSearchUtil::ErrorCode getStatus();
  void rebuildWorkingList();
  Server getWorkingServer(bool forceNewStatus);
  Server nextAfter(const Server& failed) const;
  void dropStatus();

  const Clock clock;
  const StatusSource statusSource;
  mutable std::mutex mutex;
  float timeout = DEFAULT_TIMEOUT;
  std::vector<Server> configuredServers;
  std::vector<Server> knownServers;
  std::vector<Server> workingServers;
  std::int64_t statusTime = 0;
  int statusLifetime = 0;
  std::unique_ptr<IQXClusterStatusResponse> status;
  std::size_t nextServer = 0;
};

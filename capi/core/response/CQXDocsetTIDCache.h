#pragma once

#include <cstdint>
#include <functional>

#include "searchutil/base/RWLock.h"
#include "searchutil/cluster/IndexRecordID.h"

class IQXConnection;

// The cluster's current document-set transaction id, as the last cluster
// status said it, kept for two seconds so that every response waiting for
// its change to become searchable shares one status request per two seconds.
//
// One cache serves the whole process, whichever cluster a connection leads
// to. Readers share the lock; a refresh holds it exclusively for the whole
// status request, so other threads wait for it instead of sending their own,
// and the freshness test is repeated once the write lock is held. A failed
// fetch passes its exception on and leaves the cache as it was.
//
// The clock and the fetch are seams: the process-wide cache reads the wall
// clock, sleeps whole seconds and sends "status cluster"; tests give their
// own. Change the clock only while no other thread uses the cache.
class CQXDocsetTIDCache {
 public:
  static constexpr std::int64_t LIFETIME_SECONDS = 2;

  using Fetch = std::function<BRSearchUtil::IndexRecordID(IQXConnection&)>;
  struct Clock {
    std::function<std::int64_t()> now;  // seconds
    std::function<void()> sleepOneSecond;
  };

  CQXDocsetTIDCache(Fetch fetch, Clock clock);
  CQXDocsetTIDCache(const CQXDocsetTIDCache&) = delete;
  CQXDocsetTIDCache& operator=(const CQXDocsetTIDCache&) = delete;

  static CQXDocsetTIDCache& instance();
  static Clock wallClock();

  BRSearchUtil::IndexRecordID current(IQXConnection& connection);

  Clock& clock() { return clock_; }
  void setClock(Clock clock) { clock_ = std::move(clock); }
  // Forgets the cached id, so the next call fetches.
  void clear();

 private:
  bool fresh(std::int64_t now) const { return fetchTime > 0 && fetchTime + LIFETIME_SECONDS > now; }

  Fetch fetch_;
  Clock clock_;
  BRSearchUtil::RWLock lock;
  BRSearchUtil::IndexRecordID cached;
  std::int64_t fetchTime = 0;
};

// The process-wide cache's answer for this connection.
BRSearchUtil::IndexRecordID currentClusterDocsetTID(IQXConnection& connection);

// Asks the node of the connection for the cluster's status and answers its
// document-set id. It sends a request, so it is defined with the cluster
// status request, above this folder.
BRSearchUtil::IndexRecordID fetchClusterDocsetTID(IQXConnection& connection);

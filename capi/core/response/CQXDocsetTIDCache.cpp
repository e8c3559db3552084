/*
 * Answers the document-set id from the cache while it is fresh, and otherwise fetches it under the
 * write lock.
 */
#include "capi/core/response/CQXDocsetTIDCache.h"

#include "searchutil/base/Clock.h"
#include "searchutil/base/Time.h"

using BRSearchUtil::IndexRecordID;

CQXDocsetTIDCache::CQXDocsetTIDCache(Fetch fetch, Clock clock)
    : fetch_(std::move(fetch)), clock_(std::move(clock)) {}

CQXDocsetTIDCache& CQXDocsetTIDCache::instance() {
  // Never destroyed: a thread may still wait on it while the process ends.
  static CQXDocsetTIDCache* cache = new CQXDocsetTIDCache(fetchClusterDocsetTID, wallClock());
  return *cache;
}

CQXDocsetTIDCache::Clock CQXDocsetTIDCache::wallClock() {
  return {[] { return static_cast<std::int64_t>(BRSearchUtil::Time::now().getSeconds()); },
          [] { BRSearchUtil::sleepSeconds(1); }};
}

IndexRecordID CQXDocsetTIDCache::current(IQXConnection& connection) {
  const std::int64_t now = clock_.now();
  {
    BRSearchUtil::ReadLock reading(lock);
    if (fresh(now)) return cached;
  }
  BRSearchUtil::WriteLock writing(lock);
  // Here now still dates from before the wait for the lock, so an id that another thread has just
  // fetched passes as fresh.
  if (fresh(now)) return cached;
  IndexRecordID id = fetch_(connection);
  cached = id;
  // The lifetime starts when the reply is in: fetched at 100, the id serves calls at 101, but not
  // at 102.
  fetchTime = clock_.now();
  return id;
}

void CQXDocsetTIDCache::clear() {
  BRSearchUtil::WriteLock writing(lock);
  // The id itself stays stored, but fresh rejects a fetch time of 0.
  fetchTime = 0;
}

IndexRecordID currentClusterDocsetTID(IQXConnection& connection) {
  return CQXDocsetTIDCache::instance().current(connection);
}

/*
 * Checks how an index response waits for its change to become searchable, and how the cache behind
 * that wait limits fetches of the cluster's id. FakeCluster supplies both the fetch and the clock,
 * so waits take no real time and fetches and sleeps can be counted. It has to outlive the cache it
 * makes, because the cache's callbacks point back to it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXDocsetTIDCache.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace {

using BRSearchUtil::IndexRecordID;

// A clock whose sleeps move it on at once, and a cluster whose id the test
// sets; each fetch is counted. The connection is never touched.
struct FakeCluster {
  std::atomic<std::int64_t> now{1000};
  std::atomic<int> fetches{0};
  std::atomic<int> sleeps{0};
  // This and the fail flag are not atomic, so change them only while no other thread is polling.
  IndexRecordID docsetTID = IndexRecordID::INVALID_RECORD_ID;
  bool fail = false;

  CQXDocsetTIDCache makeCache() {
    return CQXDocsetTIDCache(
        [this](IQXConnection&) {
          // Counted before the possible throw, so failed fetches are part of the total.
          ++fetches;
          if (fail) throw std::runtime_error("cluster down");
          return docsetTID;
        },
        {[this] { return now.load(); },
         [this] {
           ++sleeps;
           ++now;
         }});
  }
};

// The fetch never uses its connection; this one only has to exist.
class IdleConnection : public IQXConnection {
 public:
  BRSearchUtil::String getHostName() override { return "127.0.0.1"; }
  int getPort() override { return 0; }
  void setSoTimeout(float) override {}
  float getSoTimeout() override { return 0.0f; }
  void close() override {}
};

IQXConnection& noConnection() {
  static IdleConnection connection;
  return connection;
}

// An index response recorded under the given id.
CQXIndexResponse responseAt(const IndexRecordID& id) {
  CQXIndexResponse response;
  CQXIndexResponseParser parser(response);
  std::string reply = "<r><request type='ADD'/><ADD transactionID='" +
                      std::string(id.toString(), id.toString().getLength()) + "'/></r>";
  parser.parse(reply.data(), static_cast<int>(reply.size()), true);
  return response;
}

TEST(SearchableWaitTest, WaitsAtMostItsSecondsPollingOnceASecond) {
  struct Case {
    const char* name;
    int seconds;
    IndexRecordID cluster;
    bool searchable;
    int fetches;
    int sleeps;
  };
  // Ids compare from the left: (2, 2, 256) is past this change although 256 is less than 300.
  const IndexRecordID change(2, 1, 300);
  // Zero seconds answers true and a negative wait false, both without a fetch. In the 3-second row
  // the clock starts at 1000: the polls at 1000 and 1002 fetch, and the one at 1001 uses the
  // cached id.
  const std::vector<Case> cases = {
      {"no wait asks nobody", 0, IndexRecordID::INVALID_RECORD_ID, true, 0, 0},
      {"negative wait", -3, change, false, 0, 0},
      {"cluster at the change", 5, change, true, 1, 0},
      {"cluster past the change", 5, IndexRecordID(2, 2, 256), true, 1, 0},
      // The id is cached for two seconds, so three polls cost two fetches.
      {"cluster never there", 3, IndexRecordID(2, 1, 299), false, 2, 3},
      {"cluster without an id", 1, IndexRecordID::INVALID_RECORD_ID, false, 1, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, so the counters start at 0 and no cached id carries over.
    FakeCluster cluster;
    cluster.docsetTID = row.cluster;
    CQXDocsetTIDCache cache = cluster.makeCache();
    CQXIndexResponse response = responseAt(change);
    EXPECT_EQ(response.isSearchable(noConnection(), row.seconds, cache), row.searchable);
    EXPECT_EQ(cluster.fetches.load(), row.fetches);
    EXPECT_EQ(cluster.sleeps.load(), row.sleeps);
  }
}

TEST(SearchableWaitTest, CachedIdLivesTwoSecondsAndFailuresKeepNothing) {
  FakeCluster cluster;
  cluster.docsetTID = IndexRecordID(1, 1, 256);
  CQXDocsetTIDCache cache = cluster.makeCache();
  EXPECT_EQ(cache.current(noConnection()), IndexRecordID(1, 1, 256));
  cluster.docsetTID = IndexRecordID(1, 1, 400);
  ++cluster.now;
  EXPECT_EQ(cache.current(noConnection()), IndexRecordID(1, 1, 256));  // still fresh
  ++cluster.now;
  EXPECT_EQ(cache.current(noConnection()), IndexRecordID(1, 1, 400));
  EXPECT_EQ(cluster.fetches.load(), 2);

  cluster.fail = true;
  cluster.now += 2;
  EXPECT_THROW(cache.current(noConnection()), std::runtime_error);
  cluster.fail = false;
  EXPECT_EQ(cache.current(noConnection()), IndexRecordID(1, 1, 400));  // fetched anew
  // Two fetches came before the failure, then the failed one and one more. The id is unchanged, so
  // the count is what proves that the expired one was not reused.
  EXPECT_EQ(cluster.fetches.load(), 4);
}

// Nothing sleeps here, so the clock stays at 1000 and the first id remains fresh for all 400
// calls.
TEST(SearchableWaitTest, ThreadsPollingInOneSecondShareOneFetch) {
  FakeCluster cluster;
  cluster.docsetTID = IndexRecordID(1, 1, 256);
  CQXDocsetTIDCache cache = cluster.makeCache();
  std::vector<std::thread> threads;
  threads.reserve(8);
  std::atomic<int> right{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      for (int j = 0; j < 50; ++j) {
        // Matches are counted here and checked after the join, which keeps the assertions on the
        // test's own thread.
        if (cache.current(noConnection()) == IndexRecordID(1, 1, 256)) ++right;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(right.load(), 400);
  EXPECT_EQ(cluster.fetches.load(), 1);
}

}  // namespace

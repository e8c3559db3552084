/*
 * Checks the factory that hands out connections to a single host. getFactory keeps one shared
 * factory for each host and port, while a factory built directly stands alone. A time-out set on a
 * factory goes into the connections made after it, and the calls that would add, remove or switch
 * nodes leave its target as it was. The last test drives the shared registry from eight threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "capi/core/connection/CQXSingleHostConFactory.h"

namespace {

using BRSearchUtil::String;

TEST(SingleHostConFactoryTest, OneSharedFactoryPerExactHostAndPort) {
  IQXConnectionFactory* first = CQXSingleHostConFactory::getFactory("shared-h", 7000);
  EXPECT_EQ(CQXSingleHostConFactory::getFactory("shared-h", 7000), first);
  // The set drops equal pointers, so a size of 4 proves that another port, another letter case and
  // a shorter host name each lead to a factory of their own.
  std::set<IQXConnectionFactory*> others = {first,
                                            CQXSingleHostConFactory::getFactory("shared-h", 7001),
                                            CQXSingleHostConFactory::getFactory("shared-H", 7000),
                                            CQXSingleHostConFactory::getFactory("shared-", 7000)};
  EXPECT_EQ(others.size(), 4u);
}

TEST(SingleHostConFactoryTest, TimeoutReachesOnlyLaterConnections) {
  CQXSingleHostConFactory factory("h", 7000);
  auto earlier = factory.getConnection();
  factory.setSoTimeout(1500000.0f);
  auto later = factory.getConnection();
  EXPECT_FLOAT_EQ(earlier->getSoTimeout(), 600000000.0f);
  EXPECT_FLOAT_EQ(later->getSoTimeout(), 1500000.0f);
  EXPECT_EQ(String("h"), later->getHostName());
  EXPECT_EQ(later->getPort(), 7000);
}

TEST(SingleHostConFactoryTest, HasNoOtherNodes) {
  CQXSingleHostConFactory factory("h", 7000);
  factory.addServer("other", 7001);
  factory.removeServer("h", 7000);
  factory.reset();
  auto connection = factory.getConnection();
  auto& impl = dynamic_cast<IQXConnectionImpl&>(*connection);
  EXPECT_FALSE(impl.failover());
  EXPECT_FALSE(factory.failover(impl));
  EXPECT_EQ(String("h"), connection->getHostName());
  EXPECT_EQ(connection->getPort(), 7000);
}

// The registry and a factory's time-out are reached from many threads at
// once (requests, failover, checkpoints); the sanitizer build checks the
// races, this test that every thread sees the one factory.
TEST(SingleHostConFactoryTest, RegistryAndTimeoutAreSafeAcrossThreads) {
  constexpr int kThreads = 8;
  std::vector<IQXConnectionFactory*> seen(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      for (int round = 0; round < 200; ++round) {
        IQXConnectionFactory* factory =
            CQXSingleHostConFactory::getFactory("threaded", 7000 + round % 5);
        // Thread t sets 1000 * (t + 1), so 1000 to 8000. Another thread may set its value before
        // getConnection runs, so only the range can be checked below, not the thread's own value.
        factory->setSoTimeout(1000.0f * (t + 1));
        auto connection = factory->getConnection();
        float timeout = connection->getSoTimeout();
        if (timeout < 1000.0f || timeout > 1000.0f * kThreads) std::abort();
      }
      // Each thread writes only its own element and the main thread reads the vector after the
      // joins, so seen needs no lock.
      seen[t] = CQXSingleHostConFactory::getFactory("threaded", 7000);
    });
  }
  for (auto& thread : threads) thread.join();
  for (IQXConnectionFactory* factory : seen) EXPECT_EQ(factory, seen[0]);
}

}  // namespace

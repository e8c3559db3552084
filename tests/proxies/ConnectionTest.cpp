/*
 * Checks the connection factories, the connections they make, host lookup and transaction id
 * creation, without any server listening. A factory yields a connection that reports host, port
 * and time-out, and the tests read these back both through the proxy and on its native peer.
 * Disposal clears that peer, after which the accessors throw a null pointer exception. Each
 * connection test that names a host uses a port of its own, because factories for the same host
 * and port share settings.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/host/DelveException.h"
#include "proxies/PQXClusterFailoverConFactory.h"
#include "proxies/PQXConnection.h"
#include "proxies/PQXInetAddress.h"
#include "proxies/PQXInternalFactory.h"
#include "proxies/PQXSingleHostConFactory.h"
#include "proxies/PQXUnknownHostException.h"
#include "tests/support/UnresolvableHost.h"

namespace {

namespace search = com::brindle::basalt::impl::search;
namespace bedrock = com::brindle::bedrock::util;
using search::searchinternal::PQXInetAddress;

TEST(ConnectionProxy, TimeoutsAreMillisecondsOverMicroseconds) {
  search::PQXSingleHostConFactory factory(u"127.0.0.1", 40001);
  auto connection = factory.GetConnection();
  EXPECT_EQ(bedrock::FrameworkString(u"127.0.0.1"), connection->GetHostName());
  EXPECT_EQ(40001, connection->GetPort());
  connection->SetSoTimeout(2500);
  EXPECT_EQ(2500, connection->GetSoTimeout());
  auto* proxy = dynamic_cast<search::PQXConnection*>(connection.get());
  ASSERT_NE(nullptr, proxy);
  // The proxy takes milliseconds and the peer holds microseconds: 2500 * 1000 = 2500000. The
  // peer's value is a float, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(2500000.0f, proxy->GetPeer()->getSoTimeout());
  connection->Close();  // nothing open: a no-op that keeps the connection usable
  EXPECT_EQ(40001, connection->GetPort());
}

// The native float reaches 2147483648 for the largest time-out; the way back
// holds it to the range of int.
TEST(ConnectionProxy, TimeoutsAtTheEndsOfTheRangeComeBackAsGiven) {
  search::PQXSingleHostConFactory factory(u"127.0.0.1", 40004);
  auto connection = factory.GetConnection();
  // The two extremes probe the rounding of the float; -1 and 0 show that such values are kept and
  // not swapped for a default.
  for (int timeout : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 0}) {
    connection->SetSoTimeout(timeout);
    EXPECT_EQ(timeout, connection->GetSoTimeout());
  }
}

TEST(ConnectionProxy, FactoriesOfOneHostShareTheirSettings) {
  search::PQXSingleHostConFactory first(u"127.0.0.1", 40002);
  search::PQXSingleHostConFactory second(u"127.0.0.1", 40002);
  first.SetSoTimeout(1234);
  auto a = second.GetConnection();
  auto b = second.GetConnection();
  // The second factory was never given a time-out, so 1234 can only have come through the settings
  // it shares with the first.
  EXPECT_EQ(1234, a->GetSoTimeout());
  a->Dispose();
  EXPECT_THROW(a->GetPort(), bedrock::XPNullPointerException);
  EXPECT_EQ(1234, b->GetSoTimeout());  // each connection is freed on its own
  EXPECT_THROW(search::PQXSingleHostConFactory(nullptr, 1), bedrock::XPNullPointerException);
}

TEST(ConnectionProxy, DisposedConnectionIsNullEverywhere) {
  search::PQXSingleHostConFactory factory(u"127.0.0.1", 40003);
  auto connection = factory.GetConnection();
  auto* proxy = dynamic_cast<search::PQXConnection*>(connection.get());
  connection->Dispose();
  connection->Dispose();
  EXPECT_EQ(nullptr, proxy->GetPeer());
  // Close is in the list on purpose: with a live peer and nothing open it does nothing, but once
  // disposed it must throw like the rest.
  for (const auto& call : std::initializer_list<std::function<void()>>{
           [&] { connection->GetHostName(); }, [&] { connection->GetPort(); },
           [&] { connection->SetSoTimeout(1); }, [&] { connection->GetSoTimeout(); },
           [&] { connection->Close(); }}) {
    EXPECT_THROW(call(), bedrock::XPNullPointerException);
  }
}

TEST(ConnectionProxy, FailoverFactoryWithoutServersFailsAsTheFramework) {
  search::PQXClusterFailoverConFactory first;
  first.SetSoTimeout(700);
  try {
    first.GetConnection();
    // FAIL() returns from the test, so a missing exception cannot pass unnoticed.
    FAIL();
  } catch (const com::brindle::basalt::exceptions::DelveException& e) {
    EXPECT_STREQ("There are no active Search Servers.", e.what());
  }
  EXPECT_THROW(first.AddServer(nullptr, 1), bedrock::XPNullPointerException);
  EXPECT_THROW(first.RemoveServer(nullptr, 1), bedrock::XPNullPointerException);
}

TEST(HostLookup, ResolvesNamesAndReportsUnknownOnes) {
  const auto local = PQXInetAddress::getByName(u"127.0.0.1");
  ASSERT_TRUE(local);
  EXPECT_EQ(bedrock::FrameworkString(u"127.0.0.1"), local->getHostAddress());
  EXPECT_TRUE(PQXInetAddress::getLocalHost());
  try {
    // The empty u"" literal joins with the narrow macro text into one char16_t literal, so the
    // same macro also serves as a narrow string in the message check below.
    PQXInetAddress::getByName(u"" TEST_UNRESOLVABLE_HOST);
    FAIL();
  } catch (const search::searchinternal::PQXUnknownHostException& e) {
    EXPECT_TRUE(e.GetCause());
    EXPECT_NE(std::string::npos, std::string(e.what()).find(TEST_UNRESOLVABLE_HOST));
  }
}

TEST(InternalFactory, TransactionIdTakesThePartsAsUnsigned) {
  using search::searchinternal::PQXInternalFactory;
  EXPECT_EQ(bedrock::FrameworkString(u"1_2_3"),
            PQXInternalFactory::createTransactionID(1, 2, 3)->ToString());
  // As an unsigned part -1 is 4294967295, and an id with that value in all three parts counts as
  // invalid.
  EXPECT_FALSE(PQXInternalFactory::createTransactionID(-1, -1, -1)->isValid());
}

}  // namespace

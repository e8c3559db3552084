#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXBaseConnectionImpl.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "capi/core/connection/CQXRequestSender.h"
#include "capi/core/connection/CQXStringReader.h"
#include "capi/core/connection/ClusterStatusSource.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/UnresolvableHost.h"

namespace {

using BRSearchUtil::HandshakeSettings;
using BRSearchUtil::String;
using testsupport::NodeStep;
using testsupport::ScriptedNode;
using Server = CQXClusterFailoverConFactory::Server;

constexpr const char* kGreeting = "GREETS node ready\n";

struct NodeLine {
  std::string host;
  int port;
  std::string state;
};

// A "status cluster" reply of one partition. It also reads as an empty query
// reply, so one scripted node can answer both kinds of request.
std::string statusReply(const std::string& queryState, const std::vector<NodeLine>& nodes) {
  std::string xml = "<reply><cluster-status query-state=\"" + queryState +
                    "\" index-state=\"complete\" lexicon-tid=\"1_0_0\" docset-tid=\"1_0_0\" "
                    "latest-checkpoint-tid=\"1_0_0\" cluster-home=\"/c\"><partition "
                    "query-state=\"complete\" index-state=\"complete\">";
  int i = 0;
  for (const NodeLine& node : nodes) {
    xml += "<node name=\"n" + std::to_string(i++) + "\" host=\"" + node.host + "\" port=\"" +
           std::to_string(node.port) + "\" state=\"" + node.state + "\"/>";
  }
  return xml + "</partition></cluster-status><request duration=\"0.0\"/><results total=\"0\"/>" +
         "</reply>";
}

// A port on 127.0.0.1 that refuses connections: bound, never listening, so
// no other test can take it while this one runs.
class DeadPort {
 public:
  DeadPort() : fd(testsupport::bindLoopback(number)) {
    if (fd < 0) ADD_FAILURE() << "cannot bind a port on 127.0.0.1: errno " << errno;
  }
  ~DeadPort() {
    if (fd >= 0) ::close(fd);
  }
  DeadPort(const DeadPort&) = delete;
  DeadPort& operator=(const DeadPort&) = delete;
  int port() const { return number; }

 private:
  int number = 0;
  int fd;
};

std::vector<int> portsOf(const std::vector<Server>& servers) {
  std::vector<int> ports;
  ports.reserve(servers.size());
  for (const Server& server : servers) ports.push_back(server.port);
  return ports;
}

int portOf(IQXConnection& connection) { return connection.getPort(); }

class ClusterFailoverConFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HandshakeSettings::setAcknowledgementWord("GREETS");
    HandshakeSettings::setRequestKey("k3yK3y99");
  }
  void TearDown() override { HandshakeSettings::clearOverrides(); }

  // A factory on a clock that the test moves. With a status node, every
  // status comes from it, whichever server the factory asks; the servers
  // asked are recorded.
  std::unique_ptr<CQXClusterFailoverConFactory> makeFactory(ScriptedNode* statusNode = nullptr) {
    CQXClusterFailoverConFactory::StatusSource source = fetchClusterStatus;
    if (statusNode != nullptr) {
      source = [this, statusNode](IQXConnection& connection) {
        {
          std::lock_guard<std::mutex> lock(askedMutex);
          asked.push_back(connection.getPort());
        }
        CQXBaseConnectionImpl redirected(ScriptedNode::host(), statusNode->port(), nullptr);
        redirected.setSoTimeout(connection.getSoTimeout());
        return fetchClusterStatus(redirected);
      };
    }
    auto factory = std::make_unique<CQXClusterFailoverConFactory>([this] { return now.load(); },
                                                                  std::move(source));
    factory->setSoTimeout(2000000.0f);
    return factory;
  }

  std::mutex askedMutex;
  std::vector<int> asked;
  std::atomic<std::int64_t> now{1000000};
};

// Nodes come in status order, round and round, from one status request; an
// offline node is known but not handed out, and a node whose host does not
// resolve is neither.
TEST_F(ClusterFailoverConFactoryTest, HandsOutRunningNodesRoundRobinFromOneStatus) {
  const std::vector<NodeLine> nodes = {{"127.0.0.1", 7001, "run"},
                                       {"127.0.0.1", 7002, "offline"},
                                       {"127.0.0.1", 7003, "readonly"},
                                       {TEST_UNRESOLVABLE_HOST, 7004, "run"},
                                       {"127.0.0.1", 7005, "run"}};
  ScriptedNode node(ScriptedNode::answering(kGreeting, statusReply("complete", nodes)));
  auto factory = makeFactory();
  factory->addServer(ScriptedNode::host(), node.port());
  constexpr int kHandedOut = 4;
  std::vector<int> handedOut;
  handedOut.reserve(kHandedOut);
  for (int i = 0; i < kHandedOut; ++i) handedOut.push_back(portOf(*factory->getConnection()));
  EXPECT_EQ(handedOut, (std::vector<int>{7001, 7003, 7005, 7001}));
  EXPECT_EQ(portsOf(factory->getKnownServers()), (std::vector<int>{7001, 7002, 7003, 7005}));
  EXPECT_EQ(factory->getWorkingServers()[0].host, "127.0.0.1");
  EXPECT_EQ(node.connectionCount(), 1);
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_EQ(node.received()[0], "KEY k3yK3y99 status cluster\n");
  auto connection = factory->getConnection();
  EXPECT_FLOAT_EQ(connection->getSoTimeout(), 2000000.0f);
}

// How long a status stays fresh depends on the cluster's query state.
TEST_F(ClusterFailoverConFactoryTest, StatusIsAskedAgainAfterItsLifetime) {
  struct Case {
    const char* state;
    int lifetime;
  };
  for (const Case& row : {Case{"unavailable", 0}, Case{"partial", 30}, Case{"impaired", 300},
                          Case{"complete", 600}}) {
    SCOPED_TRACE(row.state);
    asked.clear();
    ScriptedNode node(
        ScriptedNode::answering(kGreeting, statusReply(row.state, {{"127.0.0.1", 7001, "run"}})));
    auto factory = makeFactory(&node);
    factory->addServer(ScriptedNode::host(), node.port());
    factory->getConnection();
    now += row.lifetime;
    factory->getConnection();
    EXPECT_EQ(node.connectionCount(), 1);
    now += 1;
    factory->getConnection();
    EXPECT_EQ(node.connectionCount(), 2);
    // The first status is asked of the configured server, later ones of the
    // cluster's nodes.
    EXPECT_EQ(asked, (std::vector<int>{node.port(), 7001}));
  }
  EXPECT_EQ(CQXClusterFailoverConFactory::statusLifetimeOf(7), 0);
  EXPECT_EQ(CQXClusterFailoverConFactory::statusLifetimeOf(-1), 0);
}

TEST_F(ClusterFailoverConFactoryTest, NoServerLeftThrowsAndKeepsNoStatus) {
  auto factory = makeFactory();
  try {
    factory->getConnection();
    FAIL() << "no configured server";
  } catch (const EQXIOException& e) {
    EXPECT_STREQ(e.getMessage(), "There are no active Search Servers.");
  }
  EXPECT_FALSE(factory->hasStatus());

  // A cluster whose nodes are all offline has a status but no working node.
  ScriptedNode node(ScriptedNode::answering(
      kGreeting, statusReply("complete", {{"127.0.0.1", 7001, "offline"}})));
  factory->addServer(ScriptedNode::host(), node.port());
  EXPECT_THROW(factory->getConnection(), EQXIOException);
  EXPECT_FALSE(factory->hasStatus());
}

// A silent server costs one socket time-out of the factory, not the default
// ten minutes, and the next configured server is asked.
TEST_F(ClusterFailoverConFactoryTest, SilentStatusServerCostsTheFactoryTimeout) {
  ScriptedNode silent({NodeStep::stall(NodeStep::FOREVER)});
  ScriptedNode answering(
      ScriptedNode::answering(kGreeting, statusReply("complete", {{"127.0.0.1", 7001, "run"}})));
  auto factory = makeFactory();
  factory->setSoTimeout(300000.0f);
  factory->addServer(ScriptedNode::host(), silent.port());
  factory->addServer(ScriptedNode::host(), answering.port());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(portOf(*factory->getConnection()), 7001);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// After a reset the configured servers bring the cluster back; removing the
// last configured server forgets everything.
TEST_F(ClusterFailoverConFactoryTest, ResetAsksTheConfiguredServersAgain) {
  ScriptedNode node(
      ScriptedNode::answering(kGreeting, statusReply("complete", {{"127.0.0.1", 7001, "run"}})));
  auto factory = makeFactory();
  factory->addServer(ScriptedNode::host(), node.port());
  factory->addServer(ScriptedNode::host(), node.port());
  EXPECT_EQ(factory->getConfiguredServers().size(), 1u);
  factory->getConnection();
  factory->reset();
  EXPECT_TRUE(factory->getKnownServers().empty());
  EXPECT_FALSE(factory->hasStatus());
  EXPECT_EQ(portOf(*factory->getConnection()), 7001);
  EXPECT_EQ(node.connectionCount(), 2);

  factory->removeServer(ScriptedNode::host(), node.port());
  EXPECT_TRUE(factory->getConfiguredServers().empty());
  EXPECT_TRUE(factory->getKnownServers().empty());
  EXPECT_TRUE(factory->getWorkingServers().empty());
  EXPECT_FALSE(factory->hasStatus());
}

// Failover goes from the failed node to the next one of the working list,
// whatever the round robin handed out meanwhile, and refuses when the failed
// node is the only one.
TEST_F(ClusterFailoverConFactoryTest, FailoverWalksOnFromTheFailedNode) {
  ScriptedNode node(
      ScriptedNode::answering(kGreeting, statusReply("complete", {{"127.0.0.1", 7001, "run"},
                                                                  {"127.0.0.1", 7002, "run"},
                                                                  {"127.0.0.1", 7003, "run"}})));
  auto factory = makeFactory(&node);
  factory->addServer(ScriptedNode::host(), node.port());
  factory->getConnection();
  auto connection = factory->getConnection();
  auto& impl = dynamic_cast<IQXConnectionImpl&>(*connection);
  ASSERT_EQ(impl.getPort(), 7002);
  std::vector<int> visited;
  for (int i = 0; i < 3; ++i) {
    factory->getConnection();  // another thread's share of the round robin
    ASSERT_TRUE(impl.failover());
    visited.push_back(impl.getPort());
  }
  EXPECT_EQ(visited, (std::vector<int>{7003, 7001, 7002}));

  ScriptedNode lone(
      ScriptedNode::answering(kGreeting, statusReply("complete", {{"127.0.0.1", 7001, "run"}})));
  auto single = makeFactory(&lone);
  single->addServer(ScriptedNode::host(), lone.port());
  auto only = single->getConnection();
  auto& onlyImpl = dynamic_cast<IQXConnectionImpl&>(*only);
  EXPECT_FALSE(onlyImpl.failover());
  EXPECT_EQ(onlyImpl.getPort(), 7001);
}

// Eight threads query a cluster whose status lists three running nodes, two
// of which refuse every connection: each request reaches the live node, and
// none ends with no servers left.
TEST_F(ClusterFailoverConFactoryTest, ThreadsLoseNoRequestToDeadNodesListedAsRunning) {
  DeadPort deadA;
  DeadPort deadB;
  ScriptedNode live(ScriptedNode::answering(kGreeting, "<reply><results total=\"0\"/></reply>"));
  const std::string reply = statusReply("complete", {{"127.0.0.1", deadA.port(), "run"},
                                                     {"127.0.0.1", live.port(), "run"},
                                                     {"127.0.0.1", deadB.port(), "run"}});
  // The live node answers queries only, so every status comes from a node of
  // its own, whichever node the factory meant to ask.
  ScriptedNode statusNode(ScriptedNode::answering(kGreeting, reply));
  auto factory = makeFactory(&statusNode);
  factory->addServer(ScriptedNode::host(), statusNode.port());
  constexpr int kThreads = 8;
  constexpr int kRequests = 6;
  std::atomic<int> answered{0};
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRequests; ++i) {
        try {
          auto connection = factory->getConnection();
          CQXStringReader writer("q");
          CQXResponseParser parser;
          CQXRequestSender(dynamic_cast<IQXConnectionImpl*>(connection.get()), &writer, &parser)
              .send();
          ++answered;
        } catch (const std::exception& e) {
          failures[t] = e.what();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_EQ(answered.load(), kThreads * kRequests);
  EXPECT_EQ(live.connectionCount(), kThreads * kRequests);
}

}  // namespace

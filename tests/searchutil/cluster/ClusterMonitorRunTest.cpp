/*
 * Runs the process-wide cluster monitor with its real heartbeat thread, but feeds it by hand.
 * Heartbeats are put into the incoming message queue as if they had come from peers, the thread
 * takes them out, and the test polls the monitor until the new node state shows. From those states
 * it then checks the partition and cluster states and the nodes chosen for messages. Steps build
 * on each other, since the monitor keeps its node states from one step to the next.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRMsg.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/cluster/MessagePayload.h"
#include "tests/support/TempDir.h"

namespace BRSearchUtil {
namespace {

void deliverHeartbeat(const String& payload) {
  auto m = std::make_unique<BRMsg>(BRMsg::MSG_HEARTBEAT, BRMsg::Version{},
                                   static_cast<const char*>(payload), payload.getLength(), nullptr,
                                   true);
  ASSERT_TRUE(BRMessageMgr::instance()->enqueueAsIncomingMsg(m));
}

// Packs the name and state as a real heartbeat payload; the state is a plain int so that values
// outside the enum can be sent too.
void deliverHeartbeat(const char* name, int state) {
  HeartbeatInfo info;
  info.name = name;
  info.state = static_cast<uint32_t>(state);
  String payload;
  info.writeTo(payload);
  deliverHeartbeat(payload);
}

// Polling is needed because the heartbeat thread applies a queued message at some later moment.
// getNode returns 0 for a known node, so a name missing from the table runs into the five-second
// deadline and gives false.
bool eventuallyInState(const char* name, int state) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    BRNode node;
    if (ClusterMonitor::instance()->getNode(name, node) == 0 && node.getHeartbeatState() == state) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> names(const std::vector<BRNode>& nodes) {
  std::vector<std::string> out;
  out.reserve(nodes.size());
  for (const BRNode& n : nodes) out.emplace_back(n.getName());
  return out;
}

// The heartbeat thread takes in heartbeats, and the partition and cluster
// states follow; a heartbeat that cannot be read does not stop the thread.
TEST(ClusterMonitorRunTest, HeartbeatsDriveNodeAndClusterStates) {
  // The settings come before the file is read, because a successful read leaves the heartbeat
  // thread running with them.
  testsupport::TempDir dir;
  ClusterMonitor::setMachineAddress(INADDR_LOOPBACK);
  ClusterMonitor::setHeartbeatInterval(60);  // nothing is sent during the test
  std::string path = dir.write("cluster.nodes",
                               "self 127.0.0.1 7001 0\n"
                               "n3 127.0.0.1 7004 0\n"
                               "n1 127.0.0.1 7002 1\n"
                               "n2 127.0.0.1 7003 1\n");
  ClusterMonitor* monitor = ClusterMonitor::instance();
  ASSERT_EQ(monitor->readClusterNodesFile(path.c_str(), "self", 7001), OK);
  ASSERT_TRUE(monitor->isHeartbeatRunning());
  auto unknown = static_cast<BRNode::NodeState>(BRNode::nodeStateFromString("Run"));  // -1
  EXPECT_EQ(monitor->setLocalNodeState(unknown, 0), ERROR);
  ASSERT_EQ(monitor->setLocalNodeState(BRNode::NS_RUN, 0), OK);

  // The n3 heartbeat is queued last, so the checks below count on the four before it having been
  // taken in once n3 shows as running.
  deliverHeartbeat("garbage");
  deliverHeartbeat("ghost", BRNode::NS_RUN);
  deliverHeartbeat("n1", BRNode::NS_READONLY);
  deliverHeartbeat("n2", BRNode::NS_OFFLINE);
  deliverHeartbeat("n3", BRNode::NS_RUN);
  ASSERT_TRUE(eventuallyInState("n1", BRNode::NS_READONLY));
  ASSERT_TRUE(eventuallyInState("n3", BRNode::NS_RUN));
  BRNode ghost;
  EXPECT_EQ(monitor->getNode("ghost", ghost), 1);

  // Partition 0 has self and n3 running. Partition 1 has n1 read-only and n2 offline, so one of
  // two nodes serves queries and none serves updates, which is what passing true asks about.
  EXPECT_EQ(monitor->getPartitionClusterState(0, false), ClusterMonitor::CS_COMPLETE);
  EXPECT_EQ(monitor->getPartitionClusterState(1, false), ClusterMonitor::CS_IMPAIRED);
  EXPECT_EQ(monitor->getPartitionClusterState(1, true), ClusterMonitor::CS_UNAVAILABLE);
  EXPECT_EQ(monitor->getClusterState(false), ClusterMonitor::CS_IMPAIRED);
  // One partition complete and the other unavailable make the cluster partial.
  EXPECT_EQ(monitor->getClusterState(true), ClusterMonitor::CS_PARTIAL);

  std::vector<BRNode> chosen;
  // The result has one node for remote partition 1 and none for the local partition.
  EXPECT_EQ(monitor->chooseNodesForMessage(chosen, BRNode::NS_READONLY, false), OK);
  EXPECT_EQ(names(chosen), std::vector<std::string>{"n1"});
  EXPECT_EQ(monitor->getLocalPartitionNodes(chosen, BRNode::NS_READONLY, true), OK);
  EXPECT_EQ(names(chosen), (std::vector<std::string>{"self", "n3"}));
  // Neither n1 (read-only) nor n2 (offline) reaches NS_STALL, so partition 1 has no node; the
  // nodes that do qualify are still returned along with the error. Passing false leaves out self.
  EXPECT_EQ(monitor->getAllNodes(chosen, BRNode::NS_STALL, false), EC_INCOMPLETE_NODE_SET);
  EXPECT_EQ(names(chosen), std::vector<std::string>{"n3"});

  deliverHeartbeat("n2", BRNode::NS_RUN);
  ASSERT_TRUE(eventuallyInState("n2", BRNode::NS_RUN));
  std::vector<std::string> picks;
  for (int i = 0; i < 4; ++i) {
    monitor->chooseNodesForMessage(chosen, BRNode::NS_READONLY, false);
    ASSERT_EQ(chosen.size(), 1u);
    picks.emplace_back(chosen[0].getName());
  }
  // With n1 and n2 both eligible the choice alternates. Which one comes first is left open, so
  // only the pattern A B A B is checked.
  EXPECT_NE(picks[0], picks[1]);
  EXPECT_EQ(picks[0], picks[2]);
  EXPECT_EQ(picks[1], picks[3]);

  deliverHeartbeat("n1", 7);  // an unknown state serves neither queries nor updates
  ASSERT_TRUE(eventuallyInState("n1", 7));
  EXPECT_EQ(monitor->getPartitionClusterState(1, false), ClusterMonitor::CS_IMPAIRED);
  deliverHeartbeat("n2", BRNode::NS_STANDBY);
  ASSERT_TRUE(eventuallyInState("n2", BRNode::NS_STANDBY));
  EXPECT_EQ(monitor->getPartitionClusterState(1, false), ClusterMonitor::CS_UNAVAILABLE);
  EXPECT_EQ(monitor->getClusterState(false), ClusterMonitor::CS_PARTIAL);
  deliverHeartbeat("n1", BRNode::NS_STANDBY);
  ASSERT_TRUE(eventuallyInState("n1", BRNode::NS_STANDBY));
  EXPECT_EQ(monitor->chooseNodesForMessage(chosen, BRNode::NS_READONLY, false),
            EC_INCOMPLETE_NODE_SET);
  EXPECT_TRUE(chosen.empty());

  // shutdown waits for the thread, promptly.
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(monitor->shutdown());
  EXPECT_FALSE(monitor->isHeartbeatRunning());
  // The heartbeat interval is 60 seconds, so finishing within two shows that shutdown does not
  // wait out the interval.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace BRSearchUtil

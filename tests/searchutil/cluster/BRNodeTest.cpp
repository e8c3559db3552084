#include "searchutil/cluster/BRNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "searchutil/cluster/NodeStateObserver.h"

namespace BRSearchUtil {
namespace {

using ID = IndexRecordID;

// Records every change it is told, with the state the record held meanwhile.
class RecordingObserver : public NodeStateObserver {
 public:
  struct Change {
    BRNode* node;
    int oldState;
    int newState;
    int storedState;
  };
  std::vector<Change> changes;

  void nodeStateChanged(BRNode* node, BRNode::NodeState oldState,
                        BRNode::NodeState newState) override {
    changes.push_back({node, oldState, newState, node->getHeartbeatState()});
  }
};

RecordingObserver* installedObserver = nullptr;
int accessorCalls = 0;

class BRNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installedObserver = &observer;
    accessorCalls = 0;
    NodeStateObserver::install([]() -> NodeStateObserver* {
      ++accessorCalls;
      return installedObserver;
    });
  }
  void TearDown() override { NodeStateObserver::install(nullptr); }

  RecordingObserver observer;
};

TEST_F(BRNodeTest, NewRecordsStartOfflineWithUnknownDurability) {
  BRNode node("alpha", 0xC0A80001, 9000, 3);
  EXPECT_EQ(node.getName(), "alpha");
  EXPECT_EQ(node.getAddress(), 0xC0A80001u);
  EXPECT_EQ(node.getPort(), 9000);
  EXPECT_EQ(node.getPartitionID(), 3);
  EXPECT_EQ(BRNode::nodeStateAsString(node.getHeartbeatState()), "offline");
  EXPECT_EQ(BRNode::durabilityAsString(node.getDurability()), "unknown");
  EXPECT_EQ(node.getHeartbeatLexiconTID(), ID(0, 1, 0));
  EXPECT_EQ(node.getHeartbeatDocsetTID(), ID(0, 1, 0));
  EXPECT_EQ(node.getLastHeartbeatTime(), 0u);
  EXPECT_EQ(node.getComponentName(), "BRNode");
  EXPECT_FALSE(node.isEmpty());

  BRNode empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.getDurability(), -1);
  EXPECT_EQ(empty.getHeartbeatState(), BRNode::NS_OFFLINE);
  EXPECT_FALSE(BRNode("n", 0, 0, 0).isEmpty());
  empty.setDurability(0);
  EXPECT_TRUE(empty.isEmpty());  // durability is not looked at
  empty.setAddress("", 0, 1, 0);
  EXPECT_FALSE(empty.isEmpty());
}

TEST_F(BRNodeTest, AddressesKeepAllThirtyTwoBits) {
  BRNode node("n", 0xFFFFFFFF, 65535, 255);
  String name;
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  std::uint8_t partition = 0;
  node.getAddressInfo(&name, &address, &port, &partition);
  EXPECT_EQ(name, "n");
  EXPECT_EQ(address, 0xFFFFFFFFu);
  EXPECT_EQ(port, 65535);
  EXPECT_EQ(partition, 255);
  node.getAddressInfo(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(BRNodeTest, HeartbeatWithoutChangesStoresTimeAndFlagsOnly) {
  BRNode node("n", 1, 2, 0);
  EXPECT_FALSE(
      node.updateHeartbeat(BRNode::NS_OFFLINE, ID(0, 1, 0), ID(0, 1, 0), 1234, true, true));
  EXPECT_TRUE(observer.changes.empty());
  bool create = false;
  bool restore = false;
  BRNode::NodeState state = BRNode::NS_RUN;
  EXPECT_EQ(node.getHeartbeatInfo(&state, nullptr, nullptr, &create, &restore), 1234u);
  EXPECT_EQ(state, BRNode::NS_OFFLINE);
  EXPECT_TRUE(create);
  EXPECT_TRUE(restore);
}

TEST_F(BRNodeTest, HeartbeatReportsChangesOfIdsWithoutTellingTheObserver) {
  BRNode node("n", 1, 2, 0);
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_OFFLINE, ID(3, 4, 5), ID(0, 1, 0), 1, false, false));
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_OFFLINE, ID(3, 4, 5), ID(6, 7, 8), 2, false, false));
  EXPECT_FALSE(node.updateHeartbeat(BRNode::NS_OFFLINE, ID(3, 4, 5), ID(6, 7, 8), 3, false, false));
  ID lexicon;
  ID docset;
  bool create = true;
  bool restore = true;
  EXPECT_EQ(node.getHeartbeatInfo(nullptr, &lexicon, &docset, &create, &restore), 3u);
  EXPECT_EQ(lexicon, ID(3, 4, 5));
  EXPECT_EQ(docset, ID(6, 7, 8));
  EXPECT_FALSE(create);
  EXPECT_FALSE(restore);
  EXPECT_TRUE(observer.changes.empty());
}

TEST_F(BRNodeTest, StateChangesAreToldBeforeTheyAreStored) {
  BRNode node("n", 1, 2, 0);
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_RUN, ID(), ID(), 1, false, false));
  EXPECT_FALSE(node.updateHeartbeat(BRNode::NS_RUN, ID(), ID(), 2, false, false));
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_OFFLINE, ID(), ID(), 3, false, false));
  // An unknown state text, as a cluster-status reply may carry it.
  const auto unknown = static_cast<BRNode::NodeState>(BRNode::nodeStateFromString("Run"));
  EXPECT_TRUE(node.updateHeartbeat(unknown, ID(), ID(), 4, false, false));
  ASSERT_EQ(observer.changes.size(), 3u);
  const int expected[][3] = {{0, 5, 0}, {5, 0, 5}, {0, -1, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(observer.changes[i].node, &node);
    EXPECT_EQ(observer.changes[i].oldState, expected[i][0]) << i;
    EXPECT_EQ(observer.changes[i].newState, expected[i][1]) << i;
    EXPECT_EQ(observer.changes[i].storedState, expected[i][2]) << i;
  }
  EXPECT_EQ(node.getHeartbeatState(), -1);
  EXPECT_EQ(BRNode::nodeStateAsString(node.getHeartbeatState()), "bogus");
}

TEST_F(BRNodeTest, WithoutAnObserverChangesAreStillStored) {
  installedObserver = nullptr;  // the accessor cannot provide one
  BRNode node("n", 1, 2, 0);
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_STALL, ID(), ID(), 1, false, false));
  EXPECT_EQ(accessorCalls, 1);
  NodeStateObserver::install(nullptr);
  EXPECT_TRUE(node.updateHeartbeat(BRNode::NS_READONLY, ID(), ID(), 1, false, false));
  EXPECT_EQ(node.getHeartbeatState(), BRNode::NS_READONLY);
  EXPECT_EQ(accessorCalls, 1);
}

TEST_F(BRNodeTest, SettersStoreWithoutTellingAnyone) {
  BRNode node("n", 1, 2, 0);
  node.setHeartbeatState(BRNode::NS_RUN);
  node.setDurability(1);
  node.setHeartbeatLexiconTID(ID(1, 2, 3));
  node.setHeartbeatDocsetTID(ID(4, 5, 6));
  EXPECT_TRUE(node.setIsCreateCoordinator(true));
  EXPECT_TRUE(node.setIsRestoreCoordinator(true));
  node.setAddress("m", 7, 8, 9);
  EXPECT_EQ(accessorCalls, 0);

  const BRNode copy(node);
  BRNode assigned;
  assigned = copy;
  BRNode& self = assigned;
  assigned = self;
  for (const BRNode* n : std::initializer_list<const BRNode*>{&node, &copy, &assigned}) {
    bool create = false;
    bool restore = false;
    EXPECT_EQ(n->getName(), "m");
    EXPECT_EQ(n->getAddress(), 7u);
    EXPECT_EQ(n->getPort(), 8);
    EXPECT_EQ(n->getPartitionID(), 9);
    EXPECT_EQ(n->getHeartbeatState(), BRNode::NS_RUN);
    EXPECT_EQ(BRNode::durabilityAsString(n->getDurability()), "nondurable");
    EXPECT_EQ(n->getHeartbeatLexiconTID(), ID(1, 2, 3));
    EXPECT_EQ(n->getHeartbeatDocsetTID(), ID(4, 5, 6));
    n->getHeartbeatInfo(nullptr, nullptr, nullptr, &create, &restore);
    EXPECT_TRUE(create && restore);
  }
}

TEST_F(BRNodeTest, StateAndDurabilityTexts) {
  const char* states[] = {"offline", "standby", "recover", "readonly", "stall", "run"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(BRNode::nodeStateAsString(static_cast<BRNode::NodeState>(i)), states[i]);
    EXPECT_EQ(BRNode::nodeStateFromString(states[i]), i);
  }
  for (const char* text : {"Run", "RUN", "run ", "ru", "", "bogus"}) {
    EXPECT_EQ(BRNode::nodeStateFromString(text), -1) << text;
  }
  for (int value : {-1, 6, 1000}) {
    EXPECT_EQ(BRNode::nodeStateAsString(static_cast<BRNode::NodeState>(value)), "bogus");
  }

  EXPECT_EQ(BRNode::durabilityAsString(0), "durable");
  EXPECT_EQ(BRNode::durabilityAsString(1), "nondurable");
  EXPECT_EQ(BRNode::durabilityAsString(-1), "unknown");
  EXPECT_EQ(BRNode::durabilityAsString(7), "unknown");
  EXPECT_EQ(BRNode::durabilityFromString("durable"), 0);
  EXPECT_EQ(BRNode::durabilityFromString("nondurable"), 1);
  for (const char* text : {"unknown", "Durable", "dur", ""}) {
    EXPECT_EQ(BRNode::durabilityFromString(text), -1) << text;
  }
}

TEST_F(BRNodeTest, RecordsCompareByNameAndSortByPartition) {
  EXPECT_TRUE(BRNode("a", 1, 1, 1) == BRNode("a", 2, 2, 2));
  EXPECT_FALSE(BRNode("a", 1, 1, 1) == BRNode("b", 1, 1, 1));
  EXPECT_TRUE(BRNode("a", 0, 0, 0) < BRNode("b", 0, 0, 0));
  EXPECT_TRUE(BRNode("z", 0, 0, 0) < BRNode("\xC3\xA9", 0, 0, 0));  // bytes compare unsigned
  EXPECT_FALSE(BRNode("a", 0, 0, 0) < BRNode("a", 0, 0, 0));

  std::vector<BRNode> nodes = {BRNode("x", 0, 0, 2), BRNode("y", 0, 0, 0), BRNode("z", 0, 0, 1)};
  std::stable_sort(nodes.begin(), nodes.end(), BRNode::lessByPartition);
  EXPECT_EQ(nodes[0].getName(), "y");
  EXPECT_EQ(nodes[1].getName(), "z");
  EXPECT_EQ(nodes[2].getName(), "x");
}

}  // namespace
}  // namespace BRSearchUtil

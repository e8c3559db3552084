/*
 * Checks how a cluster nodes file is parsed, validated and loaded, and which results make the
 * cluster monitor refuse it. Each line gives a node name, host, port and partition; parsing
 * collects nodes per partition and returns one error code for the whole text. Most cases go
 * through parse on text in memory, while the monitor and checksum tests write real files to a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/cluster/ClusterNodesFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnresolvableHost.h"

namespace BRSearchUtil {
namespace {

// Two records of node "a", behind a result that the cluster monitor accepts.
constexpr const char* kSameNameNoPartition0 = "a 127.0.0.1 7001 1\na 127.0.0.1 7002 1\n";
// The duplicate lines come before the host that cannot be resolved, so the parser meets both
// problems, and the duplicate name must decide the result.
constexpr const char* kSameNameThenUnresolvable =
    "a 127.0.0.1 7001 0\na 127.0.0.1 7002 0\nb " TEST_UNRESOLVABLE_HOST " 7003 0\n";

// The partition count is the highest partition id read plus one, and 1 when no line was accepted.
// Nodes already stored stay counted when parsing ends in an error.
struct Case {
  const char* what;
  std::string text;
  ErrorCode result;
  unsigned nodes;
  unsigned partitions;
};

TEST(ClusterNodesFileTest, ParsesAndChecksLines) {
  const Case cases[] = {
      {"comments and blanks only", "# nodes\n\n   \n  # indented\n", OK, 0, 1},
      {"two partitions", "a 127.0.0.1 7001 0\r\nb 127.0.0.1 7002 1 extra words\n", OK, 2, 2},
      {"one host, two ports", "a 127.0.0.1 7001 0\nb 127.0.0.1 7002 0\n", OK, 2, 1},
      {"partition 255 fits", "a 127.0.0.1 7001 255\n", EC_PARTITIONS_ARE_INCOMPLETE, 1, 256},
      {"partition 0 missing", "a 127.0.0.1 7001 1\n", EC_PARTITIONS_ARE_INCOMPLETE, 1, 2},
      {"port 0", "a 127.0.0.1 0 0\n", EC_INVALID_PORT, 0, 1},
      {"port 70000", "a 127.0.0.1 70000 0\n", EC_INVALID_PORT, 0, 1},
      {"partition 256", "a 127.0.0.1 7001 256\n", EC_INVALID_PARTITION_ID, 0, 1},
      {"three fields", "a 127.0.0.1 7001\n", EC_INVALID_CLUSTER_CONFIGURATION, 0, 1},
      {"same name", "a 127.0.0.1 7001 0\na 127.0.0.1 7002 0\n", EC_CLUSTER_NODES_INVALID, 2, 1},
      {"same address and port", "a 127.0.0.1 7001 0\nb 127.0.0.1 7001 0\n",
       EC_CLUSTER_NODES_INVALID, 2, 1},
      {"unresolvable host stops reading",
       "a 127.0.0.1 7001 0\nb " TEST_UNRESOLVABLE_HOST " 7002 2\nc 127.0.0.1 7003 1\n",
       EC_CANNOT_RESOLVE_HOSTNAME, 1, 3},
      {"same name, a partition missing", kSameNameNoPartition0, EC_CLUSTER_NODES_INVALID, 2, 2},
      {"same name, then an unresolvable host", kSameNameThenUnresolvable, EC_CLUSTER_NODES_INVALID,
       2, 1},
  };
  // In the unresolvable-host case line b raises the partition count to 3 through its id 2, but its
  // node is not stored; line c is never reached, so one node remains.
  for (const Case& c : cases) {
    ClusterNodesFile file;
    EXPECT_EQ(file.parse(c.text.c_str()), c.result) << c.what;
    EXPECT_EQ(file.getNodeCount(), c.nodes) << c.what;
    EXPECT_EQ(file.getPartitionCount(), c.partitions) << c.what;
  }
}

TEST(ClusterNodesFileTest, MonitorRefusesAFileThatNamesOneNodeTwice) {
  testsupport::TempDir dir;
  for (const char* text : {kSameNameNoPartition0, kSameNameThenUnresolvable}) {
    std::string path = dir.write("cluster.nodes", text);
    ClusterMonitor* monitor = ClusterMonitor::instance();
    EXPECT_EQ(monitor->readClusterNodesFile(path.c_str(), "a", 7001), EC_CLUSTER_NODES_INVALID)
        << text;
    // A refused file leaves no trace in the monitor: the node table stays empty and no heartbeat
    // thread is started.
    EXPECT_EQ(monitor->getNodeCount(), 0u) << text;
    EXPECT_FALSE(monitor->isHeartbeatRunning()) << text;
  }
}

TEST(ClusterNodesFileTest, LongNameSpillsIntoTheHostField) {
  ClusterNodesFile file;
  // The name field takes at most 256 characters, so the other 300 - 256 = 44 become the host and
  // every later field moves along by one. In the first line the address then stands where the port
  // belongs, and the line is rejected.
  std::string name(300, 'n');
  EXPECT_EQ(file.parse((name + " 127.0.0.1 7001 0\n").c_str()), EC_INVALID_CLUSTER_CONFIGURATION);
  String nodeName;
  String host;
  unsigned short port = 0;
  unsigned char partition = 0;
  EXPECT_EQ(
      ClusterNodesFile::parseLine((name + " 7001 0 1").c_str(), nodeName, host, &port, &partition),
      OK);
  EXPECT_EQ(nodeName.getLength(), 256u);
  EXPECT_EQ(host, std::string(44, 'n').c_str());
}

TEST(ClusterNodesFileTest, LoadKeepsTheTableAndAChecksumOfTheBytes) {
  testsupport::TempDir dir;
  std::string path = dir.write("cluster.nodes", "a 127.0.0.1 7001 0\nb 127.0.0.1 7002 1");
  ClusterNodesFile first;
  ASSERT_EQ(first.load(path.c_str()), OK);
  auto nodes = first.getNodes();
  ASSERT_EQ(nodes.size(), 2u);
  // The table is indexed by partition, then by node within it. The last line has no line feed and
  // is still read; the address is in host byte order.
  EXPECT_EQ(nodes[1][0].getName(), "b");
  EXPECT_EQ(nodes[1][0].getPort(), 7002);
  EXPECT_EQ(nodes[1][0].getAddress(), 0x7F000001u);

  ClusterNodesFile again;
  ASSERT_EQ(again.load(path.c_str()), OK);
  EXPECT_EQ(again.getChecksum(), first.getChecksum());
  // Only one digit differs and the length is the same, so the checksum has to depend on the
  // content. Loading again into the same object replaces the earlier checksum.
  dir.write("cluster.nodes", "a 127.0.0.1 7001 0\nb 127.0.0.1 7003 1");
  ASSERT_EQ(again.load(path.c_str()), OK);
  EXPECT_NE(again.getChecksum(), first.getChecksum());
  EXPECT_NE(again.load(dir.file("missing").c_str()), OK);
}

}  // namespace
}  // namespace BRSearchUtil

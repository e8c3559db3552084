#pragma once

#include <cstdint>
#include <vector>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/BRNode.h"

namespace BRSearchUtil {

// Holds for two node records that would address the same server: equal
// names, or equal addresses and ports.
struct NodeEquivalenceComp {
  bool operator()(const BRNode& a, const BRNode& b) const;
};

// The cluster nodes file that every node of a cluster reads: one line per
// node with its name, host, port and partition, separated by white space;
// blank lines and lines starting with '#' are ignored.
//
// load() reads and checks the file and keeps its node table (one entry per
// partition, nodes in file order) and a checksum of its bytes, by which a
// changed file is noticed. A plain value; one thread at a time.
class ClusterNodesFile {
 public:
  ErrorCode load(const String& path);
  ErrorCode parse(const String& text);

  std::vector<std::vector<BRNode>> getNodes() const { return nodes; }
  uint32_t getChecksum() const { return checksum; }
  uint32_t getNodeCount() const { return nodeCount; }
  // Highest partition number + 1, at least 1; wide enough for partition 255.
  uint16_t getPartitionCount() const { return partitionCount; }

  static ErrorCode parseLine(const char* line, String& nodeName, String& host, unsigned short* port,
                             unsigned char* partition);
  static ErrorCode readFile(const String& path, String& text);

 private:
  ErrorCode checkEquivalence() const;

  unsigned checksum = 0;
  std::vector<std::vector<BRNode>> nodes;
  uint32_t nodeCount = 0;
  uint16_t partitionCount = 1;
};

}  // namespace BRSearchUtil

#include "searchutil/cluster/ClusterNodesFile.h"

#include <cstdio>
#include <cstring>

#include "searchutil/io/SocketUtil.h"
#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

void note(const String& text) {
  static const String component("ClusterNodesFile");
  Logger::log(2, text, __FILE__, __LINE__, component, nullptr);
}

// CRC-32 with the polynomial 0x04C11DB7, most significant bit first.
uint32_t crc32Update(uint32_t crc, const unsigned char* data, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
  }
  return crc;
}

// The number after the word limits, as the scan of a line uses it.
constexpr int kWordLimit = 256;
static_assert(BRNode::MAX_NODENAME_LEN == kWordLimit && BRNode::MAX_MACHINENAME_LEN == kWordLimit);

bool skippable(const char* line) {
  while (*line == ' ' || *line == '\t' || *line == '\r' || *line == '\v' || *line == '\f') ++line;
  return *line == '\0' || *line == '#';
}

bool equivalent(const BRNode& a, const BRNode& b) {
  return (a.getName() == b.getName() && a.getName().getLength() == b.getName().getLength()) ||
         (a.getAddress() == b.getAddress() && a.getPort() == b.getPort());
}

}  // namespace

ErrorCode ClusterNodesFile::readFile(const String& path, String& text, uint32_t& crc) {
  std::FILE* file = std::fopen(path, "rbe");
  if (file == nullptr) return FILE_OPEN_FAILED;
  crc = 0xFFFFFFFFu;
  unsigned char piece[32768];
  size_t n;
  bool first = true;
  while ((n = std::fread(piece, 1, sizeof piece, file)) > 0) {
    size_t skip = 0;
    if (first && n >= 3 && std::memcmp(piece, "\xEF\xBB\xBF", 3) == 0) skip = 3;
    first = false;
    crc = crc32Update(crc, piece + skip, n - skip);
    text.append(piece + skip, static_cast<unsigned>(n - skip));
  }
  bool failed = std::ferror(file) != 0;
  crc ^= 0xFFFFFFFFu;
  if (std::fclose(file) != 0 || failed) return FILE_READ_FAILED;
  return OK;
}

ErrorCode ClusterNodesFile::load(const String& path) {
  String text;
  ErrorCode r = readFile(path, text, checksum);
  if (r != OK) {
    reportError(r, "Reading the cluster nodes file", __FILE__, __LINE__);
    return r;
  }
  r = parse(text);
  if (r != OK) reportError(r, "Parsing the cluster nodes file", __FILE__, __LINE__);
  return r;
}

ErrorCode ClusterNodesFile::parseLine(const char* line, String& nodeName, String& host,
                                      unsigned short* port, unsigned char* partition) {
  char name[kWordLimit + 1] = {};
  char machine[kWordLimit + 1] = {};
  unsigned portValue = 0;
  unsigned partitionValue = 0;
  if (std::sscanf(line, "%256s%256s%u%u", name, machine, &portValue, &partitionValue) < 4) {
    return EC_INVALID_CLUSTER_CONFIGURATION;
  }
  if (portValue == 0 || portValue > 65535) return EC_INVALID_PORT;
  if (partitionValue > 255) return EC_INVALID_PARTITION_ID;
  nodeName = name;
  host = machine;
  *port = static_cast<unsigned short>(portValue);
  *partition = static_cast<unsigned char>(partitionValue);
  return OK;
}

ErrorCode ClusterNodesFile::parse(const String& text) {
  nodes.clear();
  nodeCount = 0;
  partitionCount = 1;
  ErrorCode result;
  bool unresolved = false;
  unsigned start = 0;
  while (start < text.getLength() && !unresolved) {
    int end = text.find('\n', start);
    unsigned stop = end < 0 ? text.getLength() : static_cast<unsigned>(end);
    String line = text.substring(start, stop - start);
    start = stop + 1;
    if (skippable(line)) continue;
    String name;
    String host;
    unsigned short port = 0;
    unsigned char partition = 0;
    ErrorCode r = parseLine(line, name, host, &port, &partition);
    if (r != OK) {
      note(String(static_cast<int>(r)));
      note(errorCodeName(r));
      note("Clearing current list of nodes.");
      nodes.clear();
      nodeCount = 0;
      return r;
    }
    if (partitionCount <= partition) partitionCount = static_cast<uint16_t>(partition + 1);
    if (nodes.size() < partitionCount) nodes.resize(partitionCount);
    uint32_t address = 0;
    if (SocketUtil::resolveHost(host, address) != 0) {
      note(String("cannot resolve host name ") + host + " in cluster.nodes file");
      unresolved = true;
      break;
    }
    nodes[partition].emplace_back(name, address, port, partition);
    ++nodeCount;
  }
  result = checkEquivalence();
  for (const auto& partitionNodes : nodes) {
    if (partitionNodes.empty()) {
      note("Cluster nodes file has not specified servers for all partitions");
      result = EC_PARTITIONS_ARE_INCOMPLETE;
      break;
    }
  }
  return unresolved ? EC_CANNOT_RESOLVE_HOSTNAME : result;
}

ErrorCode ClusterNodesFile::checkEquivalence() const {
  std::vector<const BRNode*> all;
  for (const auto& partitionNodes : nodes) {
    for (const BRNode& node : partitionNodes) all.push_back(&node);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (equivalent(*all[i], *all[j])) {
        note(String("Cluster nodes file has specified 2 nodes which are physically equivalent: ") +
             all[i]->getName() + "is the same as " + all[j]->getName());
        return EC_CLUSTER_NODES_INVALID;
      }
    }
  }
  return OK;
}

}  // namespace BRSearchUtil

#include "searchutil/cluster/ClusterNodesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "searchutil/io/FileUtil.h"
#include "searchutil/io/SocketUtil.h"
#include "searchutil/io/StdioStream.h"
#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

void note(const String& text) {
  static const String component("ClusterNodesFile");
  Logger::log(2, text, __FILE__, __LINE__, component, nullptr);
}

// The number after the word limits, as the scan of a line uses it.
constexpr int kWordLimit = 256;
static_assert(BRNode::MAX_NODENAME_LEN == kWordLimit && BRNode::MAX_MACHINENAME_LEN == kWordLimit);

bool skippable(const char* line) {
  while (*line == ' ' || *line == '\t' || *line == '\r' || *line == '\v' || *line == '\f') ++line;
  return *line == '\0' || *line == '#';
}

}  // namespace

bool NodeEquivalenceComp::operator()(const BRNode& a, const BRNode& b) const {
  return (a.getName() == b.getName() && a.getName().getLength() == b.getName().getLength()) ||
         (a.getAddress() == b.getAddress() && a.getPort() == b.getPort());
}

ErrorCode ClusterNodesFile::readFile(const String& path, String& text) {
  StdioStream stream;
  ErrorCode r = stream.openForReading(path);
  if (r != OK) return r;
  do {
    String line;
    r = line.readLine(stream);
    if (r == OK || line.getLength() > 0) {
      text += line;
      text += '\n';
    }
  } while (r == OK);
  if (r != EC_EOF) {
    stream.close();
    return r;
  }
  return stream.close();
}

ErrorCode ClusterNodesFile::load(const String& path) {
  uint64_t length = 0;
  ErrorCode r = fileChecksum(path, checksum, length);
  if (r != OK) {
    reportError(r, "Computing the checksum of the cluster nodes file", __FILE__, __LINE__);
    return r;
  }
  String text;
  r = readFile(path, text);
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
  int used = 0;
  unsigned long numbers[2] = {};
  // Two words of at most 256 characters, then two unsigned decimal numbers.
  if (std::sscanf(line, "%256s%256s%n", name, machine, &used) < 2) {
    return EC_INVALID_CLUSTER_CONFIGURATION;
  }
  const char* next = line + used;
  for (unsigned long& number : numbers) {
    char* end = nullptr;
    errno = 0;
    number = std::strtoul(next, &end, 10);
    if (end == next || errno == ERANGE) return EC_INVALID_CLUSTER_CONFIGURATION;
    next = end;
  }
  if (numbers[0] == 0 || numbers[0] > 65535) return EC_INVALID_PORT;
  if (numbers[1] > 255) return EC_INVALID_PARTITION_ID;
  nodeName = name;
  host = machine;
  *port = static_cast<unsigned short>(numbers[0]);
  *partition = static_cast<unsigned char>(numbers[1]);
  return OK;
}

ErrorCode ClusterNodesFile::parse(const String& text) {
  nodes.clear();
  nodeCount = 0;
  partitionCount = 1;
  ErrorCode result = OK;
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
  ErrorCode duplicates = checkEquivalence();
  for (const auto& partitionNodes : nodes) {
    if (partitionNodes.empty()) {
      note("Cluster nodes file has not specified servers for all partitions");
      result = EC_PARTITIONS_ARE_INCOMPLETE;
      break;
    }
  }
  // The cluster monitor runs on a table with an unresolved host or a missing
  // partition, so neither may hide two records of one server.
  if (duplicates != OK) return duplicates;
  return unresolved ? EC_CANNOT_RESOLVE_HOSTNAME : result;
}

ErrorCode ClusterNodesFile::checkEquivalence() const {
  std::vector<const BRNode*> all;
  for (const auto& partitionNodes : nodes) {
    for (const BRNode& node : partitionNodes) all.push_back(&node);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (NodeEquivalenceComp()(*all[i], *all[j])) {
        note(String("Cluster nodes file has specified 2 nodes which are physically equivalent: ") +
             all[i]->getName() + "is the same as " + all[j]->getName());
        return EC_CLUSTER_NODES_INVALID;
      }
    }
  }
  return OK;
}

}  // namespace BRSearchUtil

// The cluster nodes file, as every node reads it. A file that loads gives a
// table that matches it: every node under its own partition, no two nodes for
// one server, and a checksum that the same bytes always give.
#include <arpa/inet.h>

#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "searchutil/cluster/ClusterNodesFile.h"

namespace {

using namespace BRSearchUtil;
using fuzzsupport::require;

void checkTable(const ClusterNodesFile& file, const std::string& text) {
  const auto table = file.getNodes();
  require(file.getPartitionCount() >= 1, "at least one partition", text);
  require(table.size() <= file.getPartitionCount(), "no more partitions than counted", text);
  uint32_t count = 0;
  NodeEquivalenceComp same;
  for (size_t partition = 0; partition < table.size(); ++partition) {
    for (const BRNode& node : table[partition]) {
      ++count;
      require(node.getPartitionID() == partition, "a node sits under its own partition", text);
      require(node.getName().getLength() > 0, "a node has a name", text);
      for (const auto& others : table) {
        for (const BRNode& other : others) {
          require(&other == &node || !same(node, other), "no two nodes for one server", text);
        }
      }
    }
  }
  require(count == file.getNodeCount(), "the node count matches the table", text);
}

// Loading resolves every host it names. Only inputs whose hosts need no name
// service are tried, so that the fuzzer never sends a lookup off this machine.
bool hostsAreLocal(const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    String name;
    String host;
    unsigned short port = 0;
    unsigned char partition = 0;
    if (ClusterNodesFile::parseLine(line.c_str(), name, host, &port, &partition) != OK) continue;
    in_addr numeric{};
    if (::inet_pton(AF_INET, host, &numeric) != 1) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file is text: it is read up to its first NUL.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(std::strlen(text.c_str()));
  if (!hostsAreLocal(text)) return 0;
  ClusterNodesFile file;
  if (file.parse(text.c_str()) != OK) return 0;
  checkTable(file, text);
  ClusterNodesFile again;
  require(again.parse(text.c_str()) == OK && again.getChecksum() == file.getChecksum(),
          "the same bytes give the same checksum", text);
  return 0;
}

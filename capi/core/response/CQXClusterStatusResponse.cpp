/*
 * Builds the cluster status response while the reply is being parsed. Start tags carry the states,
 * ids and node data as attributes, and the two disk figures are read from element text at the end
 * tag. A running partition number links each node to the partition element around it, so reset
 * must run before the parser takes another reply.
 */
#include "capi/core/response/CQXClusterStatusResponse.h"

#include <cstdlib>
#include <cstring>

#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/io/SocketUtil.h"

using BRSearchUtil::BRNode;
using BRSearchUtil::ClusterMonitor;
using BRSearchUtil::IndexRecordID;
using BRSearchUtil::String;

namespace {

int clusterState(const String& text) { return ClusterMonitor::clusterStateFromString(text); }

// Text without leading digits, such as "true", gives 0 and so false; "1" gives true.
bool flagOf(const String& text) { return std::strtol(text, nullptr, 10) != 0; }

}  // namespace

void CQXClusterStatusResponse::reset() {
  // The parser only appends to these three lists, so without clearing them a second reply would
  // add its nodes and partitions to those of the first.
  nodes.clear();
  partitionQueryStates.clear();
  partitionIndexStates.clear();
  namedRestoreToPath = "NOP";
  namedRestoreProgress = "NOP";
}

void CQXClusterStatusResponseParser::reset() {
  CQXResponseParser::reset();
  response.reset();
  partition = 0;
}

void CQXClusterStatusResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const Attributes list = countAttributes(attributes);
  if (std::strcmp(name, "cluster-status") == 0) {
    readClusterStatus(name, list);
  } else if (std::strcmp(name, "partition") == 0) {
    readPartition(name, list);
  } else if (std::strcmp(name, "node") == 0) {
    readNode(name, list);
  }
}

void CQXClusterStatusResponseParser::endElement(const char* name) {
  CQXResponseParser::endElement(name);
  if (std::strcmp(name, "partition") == 0) {
    // Counting at the end tag keeps the number steady for all nodes inside the element: those in
    // the first partition get 0, those in the second get 1.
    ++partition;
  } else if (std::strcmp(name, "kbytes_used") == 0) {
    response.kbytesUsed = getIntText(0);
  } else if (std::strcmp(name, "kbytes_free") == 0) {
    response.kbytesFree = getIntText(0);
  }
}

void CQXClusterStatusResponseParser::readClusterStatus(const char* name, Attributes list) {
  CQXClusterStatusResponse& r = response;
  r.queryState = clusterState(getAttribute(name, "query-state", list, true));
  r.indexState = clusterState(getAttribute(name, "index-state", list, true));
  r.lexiconTID = IndexRecordID(getAttribute(name, "lexicon-tid", list, true));
  r.docsetTID = IndexRecordID(getAttribute(name, "docset-tid", list, true));
  r.latestCheckpointTID = IndexRecordID(getAttribute(name, "latest-checkpoint-tid", list, true));
  r.clusterHome = getAttribute(name, "cluster-home", list, true);
  r.namedRestoreToPath = getAttribute(name, "namedRestoreToPath", list, false);
  r.namedRestoreProgress = getAttribute(name, "namedRestoreProgress", list, false);
}

void CQXClusterStatusResponseParser::readPartition(const char* name, Attributes list) {
  // Each partition element adds one entry to both lists, so they stay equally long and the index
  // of an entry is the partition number given to its nodes. getNumPartitions relies on the length
  // of the query list.
  response.partitionQueryStates.push_back(
      clusterState(getAttribute(name, "query-state", list, true)));
  response.partitionIndexStates.push_back(
      clusterState(getAttribute(name, "index-state", list, true)));
}

void CQXClusterStatusResponseParser::readNode(const char* name, Attributes list) {
  const String host = getAttribute(name, "host", list, true);
  const String nodeName = getAttribute(name, "name", list, true);
  const int port = getIntAttribute("port", list, 0);
  const String state = getAttribute(name, "state", list, true);
  // Once the parser holds an error code, the node is left out of the list and no host lookup is
  // made for it.
  if (getErrorCode() != 0) return;
  // An unresolved host keeps address 0, which no caller connects to.
  std::uint32_t address = 0;
  BRSearchUtil::SocketUtil::resolveHost(host, address);
  const String lexicon = getAttribute(name, "lexicon-tid", list, false);
  const String docset = getAttribute(name, "docset-tid", list, false);
  BRNode node(nodeName, address, static_cast<std::uint16_t>(port & 0xFFFF),
              static_cast<std::uint8_t>(partition));
  // The constructor takes only name, address, port and partition; state, ids and coordinator flags
  // enter through the heartbeat.
  node.updateHeartbeat(static_cast<BRNode::NodeState>(BRNode::nodeStateFromString(state)),
                       IndexRecordID(lexicon), IndexRecordID(docset), 0,
                       flagOf(getAttribute(name, "isCreateCoordinator", list, false)),
                       flagOf(getAttribute(name, "isRestoreCoordinator", list, false)));
  // The list stores a copy, so the heartbeat has to be applied before this line for the stored
  // record to carry the node's state.
  response.nodes.push_back(node);
}

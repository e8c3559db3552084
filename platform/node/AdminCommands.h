#pragma once

#include <string>

#include "platform/node/Index.h"
#include "platform/node/MappingStore.h"
#include "platform/node/NodeConfig.h"
#include "platform/node/NodeState.h"

namespace node {

// The replies of ping, status, status cluster, setnodestatus and purge.
// A cluster is this node and its peers: a peer counts as running when it
// greets with the acknowledgement word within a short time, else as offline.
// Every node of the cluster shares the data folder, so they report the same
// transaction ids. Called from any connection thread.
class AdminCommands {
 public:
  AdminCommands(const NodeConfig& config, NodeState& state, Index& docs, MappingStore& mappings,
                std::string nodeName)
      : config_(config),
        state_(state),
        docs_(docs),
        mappings_(mappings),
        nodeName_(std::move(nodeName)) {}

  std::string ping() const;
  std::string status() const;
  std::string clusterStatus() const;
  std::string setNodeStatus(const std::string& arguments);
  // Deleted documents leave nothing behind in this index, so there is never
  // anything to purge.
  std::string purge() const;

  // The transaction id of the latest committed change. Documents and mappings
  // count together, so the id of any change is reached by the cluster's
  // document-set id once it is committed.
  std::string currentTransaction() const;

 private:
  bool peerAnswers(const Peer& peer) const;

  const NodeConfig& config_;
  NodeState& state_;
  Index& docs_;
  MappingStore& mappings_;
  std::string nodeName_;
};

}  // namespace node

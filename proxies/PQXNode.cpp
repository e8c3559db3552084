#include "proxies/PQXNode.h"

#include "proxies/PQXStringConversion.h"
#include "proxies/PQXTransactionID.h"
#include "searchutil/io/SocketUtil.h"

namespace com::brindle::basalt::impl::search {

using BRSearchUtil::BRNode;

PQXNode::PQXNode(const BRNode& node)
    : peer_(PQXPeer<BRNode>::Own(std::make_unique<BRNode>(node))) {}

basalt::search::String PQXNode::GetName() { return QXStringToString(peer_->getName()); }

basalt::search::String PQXNode::GetAddress() {
  return QXStringToString(BRSearchUtil::SocketUtil::convertIPv4ToDottedQuad(peer_->getAddress()));
}

int PQXNode::GetPort() { return peer_->getPort(); }

int PQXNode::GetPartition() { return peer_->getPartitionID(); }

basalt::search::String PQXNode::GetState() {
  return QXStringToString(BRNode::nodeStateAsString(peer_->getHeartbeatState()));
}

std::shared_ptr<basalt::search::ISearchTransactionID> PQXNode::GetLexiconTID() {
  return std::make_shared<PQXTransactionID>(peer_->getHeartbeatLexiconTID());
}

std::shared_ptr<basalt::search::ISearchTransactionID> PQXNode::GetDocsetTID() {
  return std::make_shared<PQXTransactionID>(peer_->getHeartbeatDocsetTID());
}

}  // namespace com::brindle::basalt::impl::search

std::vector<std::shared_ptr<com::brindle::basalt::search::ISearchNode>> MakeObjectArray(
    const std::vector<BRSearchUtil::BRNode>& nodes) {
  std::vector<std::shared_ptr<com::brindle::basalt::search::ISearchNode>> proxies;
  proxies.reserve(nodes.size());
  for (const auto& node : nodes) {
    proxies.push_back(std::make_shared<com::brindle::basalt::impl::search::PQXNode>(node));
  }
  return proxies;
}

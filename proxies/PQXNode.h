#pragma once

#include <memory>
#include <vector>

#include "platform/host/ISearchNode.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"
#include "searchutil/cluster/BRNode.h"

namespace com::brindle::basalt::impl::search {

// What a cluster status reply said about one node. The proxy owns its own
// copy of the node record, so it stays valid after the response is released;
// the transaction ids it hands out are copies too. After Dispose() every
// operation throws XPNullPointerException. One thread at a time.
class PQXNode : public PQXProxy, public basalt::search::ISearchNode {
 public:
  explicit PQXNode(const BRSearchUtil::BRNode& node);

  basalt::search::String GetName() override;
  basalt::search::String GetAddress() override;
  int GetPort() override;
  int GetPartition() override;
  basalt::search::String GetState() override;
  std::shared_ptr<basalt::search::ISearchTransactionID> GetLexiconTID() override;
  std::shared_ptr<basalt::search::ISearchTransactionID> GetDocsetTID() override;

  // The copy of the record, or null after Dispose().
  BRSearchUtil::BRNode* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  PQXPeer<BRSearchUtil::BRNode> peer_;
};

}  // namespace com::brindle::basalt::impl::search

// One new node proxy per record, in order, each over its own copy.
std::vector<std::shared_ptr<com::brindle::basalt::search::ISearchNode>> MakeObjectArray(
    const std::vector<BRSearchUtil::BRNode>& nodes);

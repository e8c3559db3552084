/*
 * Reports cluster state from an owned native response. Simple getters hand a native member pointer
 * to the inherited helpers Value, Unsigned and Text, while arrays and transaction ids are
 * converted within PQXGuarded. What a getter returns is built from the native data, so callers
 * hold no reference into the response.
 */
#include "proxies/PQXClusterStatusResponse.h"

#include "proxies/PQXArguments.h"
#include "proxies/PQXNode.h"
#include "proxies/PQXTransactionID.h"

namespace com::brindle::basalt::impl::search {

using R = IQXClusterStatusResponse;
using String = basalt::search::String;

int PQXClusterStatusResponse::GetNumPartitions() { return Value(&R::getNumPartitions); }
int PQXClusterStatusResponse::GetNumNodes() { return Value(&R::getNumNodes); }

std::vector<std::shared_ptr<basalt::search::ISearchNode>> PQXClusterStatusResponse::GetNodeInfo() {
  // Fetching and converting share one guarded call, so a failure in either is translated and no
  // partial array is returned.
  return PQXGuarded([&] { return MakeObjectArray(peer_->getNodeInfo()); });
}

int PQXClusterStatusResponse::GetClusterQueryState() { return Value(&R::getClusterQueryState); }
int PQXClusterStatusResponse::GetClusterIndexState() { return Value(&R::getClusterIndexState); }

std::vector<int> PQXClusterStatusResponse::GetPartitionQueryStates() {
  return PQXGuarded([&] { return MakeNativeArray(peer_->getPartitionQueryStates()); });
}

std::vector<int> PQXClusterStatusResponse::GetPartitionIndexStates() {
  return PQXGuarded([&] { return MakeNativeArray(peer_->getPartitionIndexStates()); });
}

bool PQXClusterStatusResponse::IsSearchable(const TransactionID& testTID) {
  return PQXGuarded([&] {
    // The id is checked before the peer is touched, so with a null id on a disposed response the
    // argument failure is the one reported. The local pointer also keeps the id proxy alive during
    // the native call.
    auto id = PQXArgumentAs<PQXTransactionID>(testTID);
    return peer_->isSearchable(id->Id());
  });
}

// Serves the three transaction id getters. The native getters return references into the response,
// which would dangle after Dispose(), so a new PQXTransactionID is built from the record at once.
PQXClusterStatusResponse::TransactionID PQXClusterStatusResponse::Copy(
    const BRSearchUtil::IndexRecordID& (R::*get)() const) const {
  // The lambda names its return type so that the result is the interface pointer and not one to
  // PQXTransactionID.
  return PQXGuarded(
      [&]() -> TransactionID { return std::make_shared<PQXTransactionID>((*peer_.Get().*get)()); });
}

PQXClusterStatusResponse::TransactionID PQXClusterStatusResponse::GetClusterLexiconTID() {
  return Copy(&R::getClusterLexiconTID);
}
PQXClusterStatusResponse::TransactionID PQXClusterStatusResponse::GetClusterDocsetTID() {
  return Copy(&R::getClusterDocsetTID);
}
PQXClusterStatusResponse::TransactionID PQXClusterStatusResponse::GetLatestCheckpointTID() {
  return Copy(&R::getLatestCheckpointTID);
}

std::int64_t PQXClusterStatusResponse::GetKbytesUsed() { return Unsigned(&R::getKbytesUsed); }
std::int64_t PQXClusterStatusResponse::GetKbytesFree() { return Unsigned(&R::getKbytesFree); }
String PQXClusterStatusResponse::GetClusterHome() { return Text(&R::getClusterHome); }
String PQXClusterStatusResponse::GetNamedRestoreToPath() { return Text(&R::getNamedRestoreToPath); }

// The platform's default code page, in which the node writes this text, is
// UTF-8.
String PQXClusterStatusResponse::GetNamedRestoreProgress() {
  return Text(&R::getNamedRestoreProgress);
}

}  // namespace com::brindle::basalt::impl::search

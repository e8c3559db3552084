#pragma once

#include <memory>

#include "platform/host/ISearchTransactionID.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace com::brindle::basalt::impl::search {

// A transaction id handed to the framework: the proxy owns its own copy of
// the id, so it stays valid whatever happens to the response it came from.
// Ids order part by part as unsigned numbers, so the invalid id (all parts
// 0xFFFFFFFF) orders after every other. After Dispose() every operation
// throws XPNullPointerException. One thread at a time.
class PQXTransactionID : public PQXProxy, public basalt::search::ISearchTransactionID {
 public:
  explicit PQXTransactionID(const BRSearchUtil::IndexRecordID& tid);

  int GetHashCode() override;
  bool Equals(const std::shared_ptr<basalt::search::ISearchTransactionID>& other) override;
  int CompareTo(const std::shared_ptr<basalt::search::ISearchTransactionID>& other) override;
  basalt::search::String ToString() override;
  basalt::search::String toString() override { return ToString(); }
  bool isValid() override;

  // The copy of the id, or null after Dispose().
  BRSearchUtil::IndexRecordID* GetPeer() const { return peer_.GetPeer(); }
  // A copy of the id; XPNullPointerException after Dispose().
  BRSearchUtil::IndexRecordID Id() const { return *peer_.Get(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  PQXPeer<BRSearchUtil::IndexRecordID> peer_;
};

}  // namespace com::brindle::basalt::impl::search

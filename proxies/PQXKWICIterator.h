#pragma once

#include <memory>
#include <vector>

#include "capi/core/response/CQXKWIC.h"
#include "platform/host/IEnumerator.h"
#include "platform/host/ISearchKWIC.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// A walk over a list of passages of one KWIC set; each step makes a new
// passage view. It owns the list, not the passages, and keeps the set alive;
// once the set or the iterator is disposed, MoveNext throws
// XPNullPointerException and the views it handed out end. Current before the
// first element or past the last throws InvalidOperationException.
class PQXKWICIterator final
    : public PQXProxy,
      public bedrock::util::IEnumerator<std::shared_ptr<basalt::search::ISearchKWIC>> {
 public:
  PQXKWICIterator(std::vector<IQXKWIC*> kwics, std::shared_ptr<const PQXLifeline> owner);

  std::shared_ptr<basalt::search::ISearchKWIC> Current() override;
  bool MoveNext() override;
  void Reset() override;

 protected:
  void Free() override;

 private:
  PQXPeer<std::vector<IQXKWIC*>> peer_;
  int iCurrent_ = -1;
  std::shared_ptr<basalt::search::ISearchKWIC> current_;
};

}  // namespace com::brindle::basalt::impl::search

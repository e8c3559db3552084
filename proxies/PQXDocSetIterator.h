#pragma once

#include <memory>

#include "capi/core/IQXDocSet.h"
#include "platform/host/IEnumerator.h"
#include "platform/host/ISearchDoc.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXDocSet;

// A walk over a doc set that hands out the set's own document proxies. It
// owns its native iterator and keeps the set alive; once the set (or the
// iterator) is disposed, MoveNext throws XPNullPointerException. Reset is not
// offered. One thread at a time.
class PQXDocSetIterator final
    : public PQXProxy,
      public bedrock::util::IEnumerator<std::shared_ptr<basalt::search::ISearchDoc>> {
 public:
  PQXDocSetIterator(std::unique_ptr<IQXDocSetIterator> iterator, std::shared_ptr<PQXDocSet> docSet);

  // The document of the last successful step; null before the first.
  std::shared_ptr<basalt::search::ISearchDoc> Current() override;
  bool MoveNext() override;
  // Always XPUnsupportedOperationException.
  void Reset() override;

 protected:
  void Free() override;

 private:
  PQXPeer<IQXDocSetIterator> peer_;
  std::shared_ptr<PQXDocSet> docSet_;
  std::shared_ptr<basalt::search::ISearchDoc> current_;
};

}  // namespace com::brindle::basalt::impl::search

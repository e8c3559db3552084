#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "platform/host/DelveConvertException.h"
#include "platform/host/ISearchDocSet.h"
#include "proxies/PQXGuarded.h"

namespace com::brindle::basalt::impl::search {

// Some documents of an index or mapping operation could not be turned into
// request text. Built from the operation's doc set and the native failure:
// it takes the native index response over (a proxy with no response when
// the failure carried none) and names the failed documents in the order of
// the doc set; slots for positions that name no document stay null, at the
// end.
class PQXConvertException : public basalt::exceptions::DelveConvertException {
 public:
  PQXConvertException(const std::shared_ptr<basalt::search::ISearchDocSet>& docset,
                      EQXIndexRequestConvertException& error);

  // The documents of `docset` at the positions `failed` (from 0, in the
  // set's order), in the set's order.
  static std::vector<std::shared_ptr<basalt::search::ISearchDoc>> extractFailedDocs(
      const std::shared_ptr<basalt::search::ISearchDocSet>& docset,
      const std::vector<std::uint32_t>& failed);
};

// A guarded block with the conversion failure in front of the table: it
// becomes a PQXConvertException over `docset`.
template <class Body>
decltype(auto) PQXGuardedConvert(const std::shared_ptr<basalt::search::ISearchDocSet>& docset,
                                 Body&& body) {
  return PQXGuardedFirst<EQXIndexRequestConvertException>(
      [&](EQXIndexRequestConvertException& error) { throw PQXConvertException(docset, error); },
      std::forward<Body>(body));
}

}  // namespace com::brindle::basalt::impl::search

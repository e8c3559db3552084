#pragma once

#include <memory>
#include <vector>

#include "capi/core/response/CQXKWICSet.h"
#include "platform/host/ISearchKWICSet.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXKWICIterator;

// The framework's view of the passages of one returned document. The set
// belongs to its query response, which the view keeps alive. Dispose() ends
// every iterator the set handed out (and the passages they gave); once the
// response is disposed, every operation throws XPNullPointerException.
class PQXKWICSet final : public PQXProxy, public virtual basalt::search::ISearchKWICSet {
 public:
  PQXKWICSet(const IQXKWICSet* set, std::shared_ptr<const PQXLifeline> owner);

  std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchKWIC>>>
  GetKWICsForField(const basalt::search::String& field) override;
  std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchKWIC>>>
  GetKWICsForToken(const basalt::search::String& token) override;
  std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchKWIC>>>
  GetKWICs() override;
  std::shared_ptr<basalt::search::IXPEnumerator<basalt::search::String>> GetMatchingFields()
      override;
  std::shared_ptr<basalt::search::IXPEnumerator<basalt::search::String>> GetMatchingTokens()
      override;
  // A null document throws XPNullPointerException, one of another kind
  // XPIllegalArgumentException.
  basalt::search::String HighlightFieldInDoc(
      const std::shared_ptr<basalt::search::ISearchDoc>& doc, const basalt::search::String& field,
      const basalt::search::String& highlightStartTag,
      const basalt::search::String& highlightEndTag) override;

  const PQXPeer<const IQXKWICSet>& Peer() const { return peer_; }

 protected:
  void Free() override;

 private:
  std::shared_ptr<basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchKWIC>>> Walk(
      std::vector<IQXKWIC*> kwics);
  void FreeChildren();

  PQXPeer<const IQXKWICSet> peer_;
  std::vector<std::shared_ptr<PQXKWICIterator>> children_;
};

}  // namespace com::brindle::basalt::impl::search

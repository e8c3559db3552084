#pragma once

#include <memory>
#include <vector>

#include "capi/core/response/CQXKWIC.h"
#include "platform/host/ISearchKWIC.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// The framework's view of one passage of a returned document. The passage
// belongs to its query response, which the view keeps alive; once the
// response, its KWIC set or the iterator that handed the view out is
// disposed, every operation throws XPNullPointerException.
class PQXKWIC final : public PQXProxy, public virtual basalt::search::ISearchKWIC {
 public:
  PQXKWIC(IQXKWIC* kwic, std::shared_ptr<const PQXLifeline> owner);

  void SetHighlightTags(const basalt::search::String& startTag,
                        const basalt::search::String& endTag) override;
  std::vector<basalt::search::String> GetTokens() override;
  basalt::search::String GetContext() override;
  std::shared_ptr<basalt::search::ISearchContextWindow> GetContextWindow() override;
  basalt::search::String GetField() override;

 protected:
  void Free() override;

 private:
  PQXPeer<IQXKWIC> peer_;
};

}  // namespace com::brindle::basalt::impl::search

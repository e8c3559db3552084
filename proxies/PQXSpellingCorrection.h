#pragma once

#include <memory>

#include "capi/core/response/CQXSpellingCorrection.h"
#include "platform/host/ISearchSpellingCorrection.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// A spelling correction of a query response: a view into the native
// response, which it keeps alive. Once the response was disposed every getter
// throws XPNullPointerException. Dispose() of the view itself releases
// nothing. One thread at a time.
class PQXSpellingCorrection : public PQXProxy, public basalt::search::ISearchSpellingCorrection {
 public:
  PQXSpellingCorrection(IQXSpellingCorrection* correction,
                        std::shared_ptr<const PQXLifeline> response)
      : peer_(PQXPeer<IQXSpellingCorrection>::View(correction, std::move(response))) {}

  basalt::search::String GetOriginalToken() override;
  std::vector<basalt::search::String> GetCorrectedTokens() override;
  std::vector<int> GetCorrectionFrequencies() override;

 protected:
  void Free() override {}

 private:
  PQXPeer<IQXSpellingCorrection> peer_;
};

}  // namespace com::brindle::basalt::impl::search

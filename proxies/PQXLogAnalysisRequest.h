#pragma once

#include <memory>

#include "capi/core/request/CQXLogAnalysisRequest.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchLogAnalysisRequest.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

// Asks a node to analyse its query logs over a range of days. Owns its native
// request, made over a connection proxy whose native connection it keeps
// alive; once that connection was disposed every operation throws
// XPNullPointerException. The settings apply to every later Execute(), which
// returns a new response that the caller owns. One thread at a time.
class PQXLogAnalysisRequest : public PQXProxy, public basalt::search::ISearchLogAnalysisRequest {
 public:
  // A null connection throws XPNullPointerException, one that is no
  // PQXConnection XPIllegalArgumentException; the dates are sent as given.
  PQXLogAnalysisRequest(const std::shared_ptr<basalt::search::ISearchConnection>& con,
                        int startYear, int startMonth, int startDay, int endYear, int endMonth,
                        int endDay);

  // Directory and tag are words of the command: blanks and quotes throw
  // XPIllegalArgumentException.
  void SetLogDir(const basalt::search::String& logDir) override;
  void SetQueryTag(const basalt::search::String& queryTag) override;
  void SetNumTopQueries(int numTopQueries) override;
  std::shared_ptr<basalt::search::ISearchLogAnalysisResponse> Execute() override;

  // The native request, or null after Dispose() (or its connection's).
  IQXLogAnalysisRequest* GetPeer() const { return peer_.GetPeer(); }

 protected:
  void Free() override { peer_.Free(); }

 private:
  PQXPeer<IQXLogAnalysisRequest> peer_;
};

}  // namespace com::brindle::basalt::impl::search

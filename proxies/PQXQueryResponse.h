#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "capi/core/response/CQXQueryResponse.h"
#include "platform/host/ISearchQueryResponse.h"
#include "proxies/PQXPeer.h"
#include "proxies/PQXProxy.h"

namespace com::brindle::basalt::impl::search {

class PQXDocSet;
class PQXKWICSet;

// The result of a query. Owns the native query response; the doc set, KWIC
// sets, analysis groups and spelling corrections it hands out are views into
// it, made on first use and handed out again afterwards. A view keeps the
// native response alive, so the response may be dropped while its views are
// used; once it was disposed, it and every view throw XPNullPointerException.
// KWIC sets are cached by the document's key, analysis results by the
// analysis object. Native failures arrive as framework exceptions. One thread
// at a time.
class PQXQueryResponse : public PQXProxy, public basalt::search::ISearchQueryResponse {
 public:
  using String = basalt::search::String;
  using Doc = std::shared_ptr<basalt::search::ISearchDoc>;
  using Analysis = std::shared_ptr<basalt::search::ISearchGroupingAnalysis>;
  using Group = std::shared_ptr<basalt::search::ISearchAnalysisGroup>;
  using Docs = std::shared_ptr<basalt::search::IXPEnumerator<Doc>>;

  explicit PQXQueryResponse(std::unique_ptr<IQXQueryResponse> response);
  ~PQXQueryResponse() override;

  std::shared_ptr<basalt::search::ISearchDocSet> GetDocSet() override;
  std::shared_ptr<basalt::search::ISearchKWICSet> GetKWICSet(const Doc& doc) override;
  std::vector<Group> GetAnalysisResults(const Analysis& analysis) override;
  std::vector<std::shared_ptr<basalt::search::ISearchSpellingCorrection>> GetSpellingCorrections()
      override;
  Docs GetPrintedDocsInGroup(const Group& analysisGroup) override;
  Docs GetPrintedDocsNotInAnyGroup() override;
  int GetNumPrintedDocsInGroup(const Group& analysisGroup) override;
  int GetNumPrintedDocsNotInAnyGroup() override;
  String GetNumUncategorizedForAnalysis(const Analysis& analysis) override;
  bool AnalysisIsPartial(const Analysis& analysis) override;
  int GetTotal() override;
  int GetMatches() override;
  int GetFirst() override;
  int GetLast() override;
  bool QueryTimedOut() override;
  bool MaxExpansionsExceeded() override;
  bool QueryIsPartial() override;
  float GetDuration() override;
  String GetClient() override;
  int GetSteps() override;

  // The native response, or null after Dispose().
  IQXQueryResponse* GetPeer() const { return peer_.GetPeer(); }
  // The handle that views of this response depend on.
  const PQXPeer<IQXQueryResponse>& Peer() const { return peer_; }

 protected:
  void Free() override;

 private:
  void FreeChildren();
  std::shared_ptr<PQXDocSet> DocSet();
  template <class Read>
  auto Guarded(Read read);

  PQXPeer<IQXQueryResponse> peer_;
  std::shared_ptr<PQXDocSet> docset_;
  std::map<CQXDocKey, std::shared_ptr<PQXKWICSet>> kwicMap_;
  std::map<Analysis, std::vector<Group>> analysisMap_;
  std::optional<std::vector<std::shared_ptr<basalt::search::ISearchSpellingCorrection>>>
      corrections_;
};

}  // namespace com::brindle::basalt::impl::search

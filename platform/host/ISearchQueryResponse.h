#pragma once

#include <vector>

#include "platform/host/ISearchAnalysisGroup.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchKWICSet.h"
#include "platform/host/ISearchSpellingCorrection.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The result of a query: counts, the returned documents and, per document and
// analysis, what the request asked for. It owns everything it hands out apart
// from the queries and iterators that it makes new; those views are valid while
// the response is. Used from one thread at a time.
class ISearchQueryResponse : public virtual IDisposable {
 public:
  // The returned documents; the same object on every call.
  virtual std::shared_ptr<ISearchDocSet> GetDocSet() = 0;
  // The passages of a returned document; the same object for the same document.
  virtual std::shared_ptr<ISearchKWICSet> GetKWICSet(const std::shared_ptr<ISearchDoc>& doc) = 0;
  // The groups that an analysis of the request found; the same array for the same
  // analysis. One that the request did not hold throws XPIllegalArgumentException.
  virtual std::vector<std::shared_ptr<ISearchAnalysisGroup>> GetAnalysisResults(
      const std::shared_ptr<ISearchGroupingAnalysis>& analysis) = 0;
  // The spelling corrections; the same array on every call.
  virtual std::vector<std::shared_ptr<ISearchSpellingCorrection>> GetSpellingCorrections() = 0;
  // The returned documents of a group.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchDoc>>> GetPrintedDocsInGroup(
      const std::shared_ptr<ISearchAnalysisGroup>& analysisGroup) = 0;
  // The returned documents that fall in no group.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchDoc>>>
  GetPrintedDocsNotInAnyGroup() = 0;
  // The number of returned documents of a group.
  virtual int GetNumPrintedDocsInGroup(
      const std::shared_ptr<ISearchAnalysisGroup>& analysisGroup) = 0;
  // The number of returned documents that fall in no group.
  virtual int GetNumPrintedDocsNotInAnyGroup() = 0;
  // How many documents an analysis left uncategorized, as the server wrote it.
  virtual String GetNumUncategorizedForAnalysis(
      const std::shared_ptr<ISearchGroupingAnalysis>& analysis) = 0;
  // True when an analysis worked on part of the results only.
  virtual bool AnalysisIsPartial(const std::shared_ptr<ISearchGroupingAnalysis>& analysis) = 0;
  // The number of documents that match, as the server estimates it.
  virtual int GetTotal() = 0;
  // The number of documents that match, as the server counted them.
  virtual int GetMatches() = 0;
  // The rank of the first returned document.
  virtual int GetFirst() = 0;
  // The rank of the last returned document.
  virtual int GetLast() = 0;
  // True when the server stopped the query at its time limit.
  virtual bool QueryTimedOut() = 0;
  // True when a word of the query had more expansions than the server allows.
  virtual bool MaxExpansionsExceeded() = 0;
  // True when some partitions did not answer.
  virtual bool QueryIsPartial() = 0;
  // How long the server worked on the query, in seconds.
  virtual float GetDuration() = 0;
  // The client that the server saw.
  virtual String GetClient() = 0;
  // How many steps the server took.
  virtual int GetSteps() = 0;
};

}  // namespace com::brindle::basalt::search

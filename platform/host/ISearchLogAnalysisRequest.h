#pragma once

#include "platform/host/ISearchLogAnalysisResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// Asks a node to analyse its query logs over a range of days. The settings apply
// to every later Execute(), which returns a new response owned by the caller.
class ISearchLogAnalysisRequest : public virtual IDisposable {
 public:
  // Sets the directory of the logs on the node.
  virtual void SetLogDir(const String& logDir) = 0;
  // Sets the tag of the queries to analyse.
  virtual void SetQueryTag(const String& queryTag) = 0;
  // Sets how many of the most common queries to report.
  virtual void SetNumTopQueries(int numTopQueries) = 0;
  // Runs the analysis.
  virtual std::shared_ptr<ISearchLogAnalysisResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

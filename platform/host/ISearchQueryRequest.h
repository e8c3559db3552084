#pragma once

#include "platform/host/ISearchQueryResponse.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A query sent over a connection. It keeps its connection, query and analyses
// alive; each Execute() sends it again and returns a new response owned by the
// caller. A query released before Execute() throws XPNullPointerException. Node
// and protocol failures arrive as Delve exceptions.
class ISearchQueryRequest : public virtual IDisposable {
 public:
  // Asks for a field of every returned document.
  virtual void AddResultField(const String& fieldName) = 0;
  // Sets the rank of the first document to return.
  virtual void SetResultLowerBound(int lowerBound) = 0;
  // Sets the rank of the last document to return.
  virtual void SetResultUpperBound(int upperBound) = 0;
  // Sets how many words of a field the server may expand.
  virtual void SetMaxTermsPerField(int maxTerms) = 0;
  // Asks for keyword-in-context passages of the given size.
  virtual void ShowKWICs(int contextWindowSize) = 0;
  // Asks for keyword-in-context passages of the default size.
  virtual void ShowKWICs() = 0;
  // Adds a grouping analysis of the results.
  virtual void AddAnalysis(const std::shared_ptr<ISearchGroupingAnalysis>& analysis) = 0;
  // Adds an entry to the server's query log.
  virtual void AddLogInfo(const String& key, const String& value) = 0;
  // Removes every query-log entry.
  virtual void ClearLogInfo() = 0;
  // Sets how long the server may work on the query, in seconds.
  virtual void SetServerTimeout(int seconds) = 0;
  // Names the field alias that the query's fields are searched through.
  virtual void SetFieldAlias(const String& aliasName) = 0;
  // Adds a field with its weight to the field alias.
  virtual void AddFieldAliasEntry(const String& name, float weight) = 0;
  // Orders the results by the text of a field, in the order of a locale.
  virtual void SetLexicographicalOrderBy(const String& field, const String& locale, int numTokens,
                                         bool ascending) = 0;
  // Runs the query and returns its result.
  virtual std::shared_ptr<ISearchQueryResponse> Execute() = 0;
};

}  // namespace com::brindle::basalt::search

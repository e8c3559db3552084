/*
 * Declares the interface through which a caller sets up a query, its result bounds, output options
 * and log entries, and then calls execute for the response. It holds no code or state of its own.
 */
#pragma once

#include <memory>

#include "searchutil/base/String.h"

class IQXAnalysis;
class IQXQuery;
class IQXQueryResponse;

// A query and the caller's output options, sent to a node as one command.
// See CQXQueryRequest.
class IQXQueryRequest {
 public:
  virtual ~IQXQueryRequest() = default;

  virtual void addResultField(const BRSearchUtil::String& field) = 0;
  // The caller owns the returned response. Code that destroys it needs the full definition of
  // IQXQueryResponse, which is only forward-declared here.
  virtual std::unique_ptr<IQXQueryResponse> execute() = 0;
  virtual void setQuery(IQXQuery* query) = 0;
  virtual IQXQuery* getQuery() = 0;
  virtual void setResultLowerBound(int lower) = 0;
  virtual void setResultUpperBound(int upper) = 0;
  virtual void setMaxTermsPerField(unsigned count) = 0;
  virtual void showKWICs(unsigned contextWindowSize) = 0;
  // A separate overload rather than a default argument, so each implementation must provide both
  // forms.
  virtual void showKWICs() = 0;
  virtual void addLogInfo(const BRSearchUtil::String& key, const BRSearchUtil::String& value) = 0;
  virtual void addAnalysis(IQXAnalysis* analysis) = 0;
  virtual void clearLogInfo() = 0;
  virtual void setServerTimeout(unsigned timeout) = 0;
  virtual void setFieldAlias(const BRSearchUtil::String& aliasName) = 0;
  virtual void addFieldAliasEntry(const BRSearchUtil::String& field, float weight) = 0;
  virtual void setLexicographicalOrderBy(const BRSearchUtil::String& field,
                                         const BRSearchUtil::String& locale, int numTokens,
                                         bool ascending) = 0;
};

#pragma once

#include <memory>
#include <vector>

#include "capi/core/request/CQXFormats.h"
#include "capi/core/request/CQXLogAttribute.h"
#include "capi/core/request/IQXQueryRequest.h"

class IQXConnection;

// Builds the command of one query and sends it through the request sender:
// field-alias clause, query text, time-out, result count, sort, analyses,
// printed fields with result range and excerpts, log entries, in that order.
//
// The query, the connection and the analyses stay the caller's and must
// live until execute returns; the connection must be one that a factory
// made. Names that go into the command (result fields, alias names and
// fields, the sort field and locale, log keys) are checked when they are
// set: an unsafe one throws EQXIllegalArgumentException and changes
// nothing, so no value can end or alter the command. "*" and
// comma-separated field lists are names, and a locale may hold blanks.
//
// execute answers a response that the caller owns; whatever the sender or
// the reply parser throws passes on, and the response is then gone. The
// query's user query, when it has one, ends the log entries of each command
// as one "userQuery" entry. A request belongs to one thread.
class CQXQueryRequest : public IQXQueryRequest {
 public:
  CQXQueryRequest(IQXConnection* connection, IQXQuery* query);
  ~CQXQueryRequest() override;
  CQXQueryRequest(const CQXQueryRequest&) = delete;
  CQXQueryRequest& operator=(const CQXQueryRequest&) = delete;

  void addResultField(const BRSearchUtil::String& field) override;
  std::unique_ptr<IQXQueryResponse> execute() override;
  void setQuery(IQXQuery* newQuery) override { query = newQuery; }
  IQXQuery* getQuery() override { return query; }
  void setResultLowerBound(int lower) override;
  void setResultUpperBound(int upper) override;
  void setMaxTermsPerField(unsigned count) override;
  void showKWICs(unsigned contextWindowSize) override;
  void showKWICs() override;
  void addLogInfo(const BRSearchUtil::String& key, const BRSearchUtil::String& value) override;
  void addAnalysis(IQXAnalysis* analysis) override { analyses.push_back(analysis); }
  void clearLogInfo() override { logAttributes.clear(); }
  void setServerTimeout(unsigned timeout) override;
  void setFieldAlias(const BRSearchUtil::String& aliasName) override;
  void addFieldAliasEntry(const BRSearchUtil::String& field, float weight) override;
  // A blank locale throws EQXSyntaxException "Locale string cannot be
  // blank"; so does one that the locale library cannot make sense of. Its
  // first three words are language, country and variant.
  void setLexicographicalOrderBy(const BRSearchUtil::String& field,
                                 const BRSearchUtil::String& locale, int numTokens,
                                 bool ascending) override;

  // The whole command, without the handshake and the line end.
  virtual void buildRequestString(BRSearchUtil::String& text);
  virtual std::unique_ptr<IQXQueryResponse> sendQueryString(const BRSearchUtil::String& text);

 private:
  void appendFieldAlias(BRSearchUtil::String& text) const;
  void appendPrintClause(BRSearchUtil::String& text) const;
  void appendLog(BRSearchUtil::String& text) const;

  IQXQuery* query;
  IQXConnection* connection;
  bool printFlag = false;
  bool serverTimeoutFlag = false;
  unsigned serverTimeout = 0;
  std::vector<IQXAnalysis*> analyses;
  std::vector<std::unique_ptr<IQXLog>> logAttributes;
  CQXLexSortFormat lexSortFormat;
  CQXFieldsFormat fieldsFormat;
  CQXResultsRangeFormat resultsRangeFormat;
  CQXKWICFormat kwicFormat;
  bool kwicFlag = false;
  BRSearchUtil::String fieldAliasName;
  std::vector<BRSearchUtil::String> aliasFields;
  std::vector<float> aliasWeights;
};

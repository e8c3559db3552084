#pragma once

#include <memory>
#include <vector>

#include "capi/core/CQXDoc.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/core/response/CQXResponseParser.h"

class IQXAnalysis;

// Reads a query's XML reply into a query response: totals and flags, the
// documents with fields, tags, score, partition and node, their excerpts,
// spelling corrections, and the groups of each requested analysis with the
// documents of each group.
//
// Analyses are matched to the reply's "analysis" elements by position, in
// the order that the request wrote them; elements beyond the requested ones
// are read and dropped, and a reply whose number of analyses differs from
// the number requested fails at the end of its "docset". Whatever cannot be
// read stops the parse with CONTENT_ERROR and a message: a missing required
// attribute, an unreadable number, an element nested where it cannot be (a
// "doc" in a "doc", a "group" outside an "analysis"), or a field that the
// document refuses. Parts under construction are owned by the parser until
// they are handed to the response, so a reply that stops or breaks off
// anywhere leaks nothing and leaves the response pointing at nothing freed.
//
// The response is not owned and must outlive the parser; one thread.
class CQXQueryResponseParser : public CQXResponseParser {
 public:
  explicit CQXQueryResponseParser(CQXQueryResponse* response);
  ~CQXQueryResponseParser() override;

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;

  // The analyses in the order that their clauses stand in the query text.
  // Only their analysis strings are kept.
  virtual void setRequestedAnalyses(const std::vector<IQXAnalysis*>& analyses);

 private:
  struct ElementHandler;
  static const ElementHandler elementHandlers[];
  static const ElementHandler* handlerOf(const char* name);

  void onRequest(Attributes attributes);
  void onResults(Attributes attributes);
  void onAnalysisStart(Attributes attributes);
  void onAnalysisEnd();
  void onGroupStart(Attributes attributes);
  void onGroupEnd();
  void onQueryEnd();
  void onOriginalStart(Attributes attributes);
  void onOriginalEnd();
  void onCorrectionStart(Attributes attributes);
  void onDocStart(Attributes attributes);
  void onDocEnd();
  void onFieldStart(Attributes attributes);
  void onFieldEnd();
  void onKWICStart(Attributes attributes);
  void onKWICEnd();
  void onTokenEnd();
  void onTagEnd();
  void onGroupMembership(Attributes attributes);
  void onDocSetEnd();

  void storeField();
  void dropParts();
  bool stopped() const { return getErrorCode() != 0; }
  void fail(const BRSearchUtil::String& reason);
  // A required attribute; false (and the parse stopped) when it is missing.
  bool required(const char* element, const char* name, Attributes attributes,
                BRSearchUtil::String& value);

  CQXQueryResponse* response;
  std::vector<BRSearchUtil::String> requestedAnalyses;
  unsigned analysisPosition = 0;
  CQXQueryResponse::AnalysisResults groupsByAnalysis;
  std::vector<std::unique_ptr<AnalysisGroupList>> groupLists;
  std::unique_ptr<AnalysisGroupList> currentGroupList;
  std::unique_ptr<CQXAnalysisGroupImpl> currentGroup;
  std::unique_ptr<CQXDoc> currentDoc;
  std::unique_ptr<CQXKWIC> currentKWIC;
  std::unique_ptr<CQXKWICSet> currentKWICSet;
  std::unique_ptr<CQXSpellingCorrection> currentCorrection;
  std::vector<AnalysisGroupKey> currentMemberships;
  float score = 0.0f;
  int partitionID = 0;
  BRSearchUtil::String nodeName;
  bool inField = false;
  BRSearchUtil::String fieldName;
  int fieldType = 0;
  BRSearchUtil::String fieldValue;
};

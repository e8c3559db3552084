#pragma once

#include <memory>

#include "capi/core/CQXMappingDoc.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/core/response/CQXResponseParser.h"

// Reads the reply to a mapping query into a query response whose doc set is
// a mapping doc set: each "doc" becomes the entry of its "@type" ("alias",
// "related", "bestbet", "parameter"; any other type a plain mapping entry),
// with its fields and score. A field with a "value" attribute is a weighted
// target; one without is stored as reply text. A field's text is all its
// character data outside "numeric" markers; a field without text adds
// nothing, and its weight ends with it.
//
// A missing required attribute ("key" of doc, "name" of field), an
// unreadable number or an entry that cannot be built stops the parse with
// CONTENT_ERROR and a message. The entry being read is the parser's until
// its end tag, so a reply that breaks off leaks nothing.
//
// The response is not owned and must outlive the parser; one thread.
class CQXMappingQueryResponseParser : public CQXResponseParser {
 public:
  explicit CQXMappingQueryResponseParser(CQXQueryResponse& response);

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;
  void characterData(const char* data, int length) override;

 private:
  void onRequest(Attributes attributes);
  void onResults(Attributes attributes);
  void onDocStart(Attributes attributes);
  void onFieldStart(Attributes attributes);
  void onFieldEnd();
  void onDocEnd();
  void fail(const BRSearchUtil::String& reason);

  CQXQueryResponse& response;
  std::unique_ptr<CQXMappingDoc> currentDoc;
  float score = 0.0f;
  bool inField = false;
  int numericDepth = 0;
  BRSearchUtil::String fieldName;
  int fieldType = 0;
  BRSearchUtil::String fieldText;
  float weight = 0.0f;
  bool hasWeight = false;
};

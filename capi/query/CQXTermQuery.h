#pragma once

#include "capi/query/CQXBaseQuery.h"

// A term in a field: field:"token text", wrapped in the modifiers that are set
// (SPELLCORRECT, NORM, RELATED, outermost first). The value is tokenized once,
// in the query's language, when the query is built.
//
// Construction refuses, with EQXIllegalArgumentException, a field name that is
// not a single safe word and a value with a control byte; tokenizer failures
// pass on. Either way nothing is built.
class CQXTermQuery : public CQXBaseQuery {
 public:
  CQXTermQuery(const BRSearchUtil::String& fieldName, const BRSearchUtil::String& value,
               CQXTokenizerConfig::Language language);

  BRSearchUtil::String getMainStatement() override;

  const BRSearchUtil::String& getFieldName() const { return fieldName; }
  const BRSearchUtil::String& getTokenText() const { return tokenText; }

 protected:
  // A prefix keyword ("ENTIRE") is written before the field; a query with a
  // prefix writes no modifiers.
  CQXTermQuery(const BRSearchUtil::String& prefix, const BRSearchUtil::String& fieldName,
               const BRSearchUtil::String& value, CQXTokenizerConfig::Language language);

 private:
  BRSearchUtil::String prefix;
  BRSearchUtil::String fieldName;
  BRSearchUtil::String tokenText;
};

// A value that must match the whole field: ENTIRE field:"token text".
class CQXEntireFieldQuery : public CQXTermQuery {
 public:
  CQXEntireFieldQuery(const BRSearchUtil::String& fieldName, const BRSearchUtil::String& value,
                      CQXTokenizerConfig::Language language);
};

// The documents that have the field: @fields:"field name", in English.
class CQXFieldNameQuery : public CQXTermQuery {
 public:
  explicit CQXFieldNameQuery(const BRSearchUtil::String& fieldName);
};

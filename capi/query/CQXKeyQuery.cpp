/*
 * Turns a document key into a query; the id is tokenized once, when the key is set, so the
 * statement is plain joining.
 */
#include "capi/query/CQXKeyQuery.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

CQXKeyQuery::CQXKeyQuery(const String& id, const String& type,
                         CQXTokenizerConfig::Language language)
    : CQXBaseQuery(language) {
  setKey(id, type);
}

void CQXKeyQuery::setKey(const String& id, const String& newType) {
  // Both checks run before the tokenizer sees the id and before either member changes.
  CommandValue::check(newType, CommandValue::WORD, "Document type");
  CommandValue::check(id, CommandValue::TEXT, "Document id");
  idTokenText = getTokenText(id);
  type = newType;
}

String CQXKeyQuery::getMainStatement() { return "@id:\"" + idTokenText + "\" AND @type:" + type; }

#pragma once

#include "capi/query/CQXBaseQuery.h"

class IQXDoc;

// One document by its key: @id:"token text of the id" AND @type:type. The
// type is written as it stands, so it must be a single safe word.
//
// Construction refuses, with EQXIllegalArgumentException, an unsafe type and
// an id with a control byte; tokenizer failures pass on. The document form
// reads id and type once and keeps no reference to the document.
class CQXKeyQuery : public CQXBaseQuery {
 public:
  CQXKeyQuery(const BRSearchUtil::String& id, const BRSearchUtil::String& type,
              CQXTokenizerConfig::Language language);
  CQXKeyQuery(const IQXDoc& doc, CQXTokenizerConfig::Language language);

  BRSearchUtil::String getMainStatement() override;

 private:
  void setKey(const BRSearchUtil::String& id, const BRSearchUtil::String& type);

  BRSearchUtil::String idTokenText;
  BRSearchUtil::String type;
};

#pragma once

#include "capi/query/CQXLocalizedQuery.h"
#include "searchutil/base/String.h"

// One token of a user's query text on its way through the search-box parser:
// the text as tokenized, its lower-cased form, its kind (set by the parser)
// and two flags. A token that is exactly a double quote, an ampersand or a
// less-than sign carries "&quot;", "&amp;" or "&lt;" in both texts, the form
// in which the operator tables know them. A plain value type.
class CQXQueryToken {
 public:
  CQXQueryToken(const BRSearchUtil::String& text, const BRSearchUtil::String& lowerText,
                bool isPunctuation, bool spaceBefore);

  const BRSearchUtil::String& getText() const { return text; }
  const BRSearchUtil::String& getLowerText() const { return lowerText; }
  CQXLocalizedQuery::QueryOperator getKind() const { return kind; }
  void setKind(CQXLocalizedQuery::QueryOperator newKind) { kind = newKind; }
  bool isKind(CQXLocalizedQuery::QueryOperator value) const { return kind == value; }
  bool isPunctuation() const { return punctuation; }
  // White space came before the token; the parser reuses the flag to mark the
  // token that starts a new word group.
  bool getSpaceBefore() const { return spaceBefore; }
  void setSpaceBefore(bool space) { spaceBefore = space; }

 private:
  BRSearchUtil::String text;
  BRSearchUtil::String lowerText;
  CQXLocalizedQuery::QueryOperator kind = CQXLocalizedQuery::OP_TEXT;
  bool punctuation;
  bool spaceBefore;
};

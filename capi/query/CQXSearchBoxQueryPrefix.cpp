// The statement of prefix syntax: +required -excluded and the other words as
// a bonus. Without any plus sign every unsigned word is required.
#include "capi/query/CQXSearchBoxQuery.h"

using BRSearchUtil::String;
using LQ = CQXLocalizedQuery;

namespace {

void join(String& text, const char* joiner, const String& term) {
  if (text.getLength() != 0) text += joiner;
  text += term;
}

}  // namespace

String CQXSearchBoxQuery::buildPrefixStatement() {
  bool noPlus = true;
  for (const CQXQueryToken& token : tokens) {
    if (token.isKind(LQ::OP_PLUS)) noPlus = false;
  }
  String required;
  String excluded;
  String bonus;
  StemSource stems(*this);
  for (size_t position = 0; position < tokens.size();) {
    LQ::QueryOperator sign = noPlus ? LQ::OP_PLUS : LQ::OP_TEXT;
    const LQ::QueryOperator kind = tokens[position].getKind();
    if (kind == LQ::OP_PLUS || kind == LQ::OP_MINUS) {
      sign = kind;
      ++position;
    }
    CQXQueryTermOrPhrase term = newTerm();
    const String field = takeField(position, term);
    parseTerm(position, term, stems);
    if (term.isEmptyOrStar()) continue;
    const String text = term.toString(field);
    if (sign == LQ::OP_MINUS) {
      join(excluded, " or ", text);
    } else if (sign == LQ::OP_PLUS) {
      join(required, " and ", text);
    } else {
      join(bonus, " or ", text);
    }
  }
  String statement = required;
  if (excluded.getLength() != 0) {
    if (statement.getLength() != 0) statement += " and ";
    statement += "not (" + excluded + ")";
  }
  if (bonus.getLength() == 0) return statement;
  // Bonus words alone are simply searched for; a statement cannot start with
  // " and ".
  if (statement.getLength() == 0) return bonus;
  statement += " and bonus (" + bonus + ")";
  return statement;
}

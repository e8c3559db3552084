// The statement of plain words: one phrase of all words, or the terms joined
// by the strategy's operator.
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXSearchBoxQuery.h"

using BRSearchUtil::String;
using LQ = CQXLocalizedQuery;

String CQXSearchBoxQuery::buildBagOfWordsStatement() {
  StemSource stems(*this);
  if (tokens.size() == 1) {
    size_t position = 0;
    CQXQueryTermOrPhrase term = newTerm();
    const String field = takeField(position, term);
    parseTerm(position, term, stems);
    // A lone mark or quote holds no word; the lone star stands for any value.
    if (term.getText().getLength() == 0) return String();
    return term.toString(field);
  }
  String joiner;
  switch (bagOfWordsStrategy) {
    case ONE_PHRASE:
      return buildOnePhrase();
    case ORDERED_NEAR:
      joiner = " order near " + String(defaultNearSpacing) + " ";
      break;
    case UNORDERED_NEAR:
      joiner = " near " + String(defaultNearSpacing) + " ";
      break;
    case IN_ORDER:
      joiner = " order ";
      break;
    case ALL_WORDS:
      joiner = " and ";
      break;
    case ANY_WORD:
      joiner = " or ";
      break;
    default:
      throw EQXSyntaxException("Internal error: unknown bagOfWordsStrategy");
  }
  String statement;
  for (size_t position = 0; position < tokens.size();) {
    CQXQueryTermOrPhrase term = newTerm();
    const String field = takeField(position, term);
    parseTerm(position, term, stems);
    if (term.isEmptyOrStar()) continue;
    if (statement.getLength() != 0) statement += joiner;
    statement += term.toString(field);
  }
  return statement;
}

// Quote marks themselves are left out; punctuation counts only inside quotes.
String CQXSearchBoxQuery::buildOnePhrase() const {
  CQXQueryTermOrPhrase phrase = newTerm();
  bool inQuotes = false;
  for (const CQXQueryToken& token : tokens) {
    if (token.isKind(LQ::OP_QUOTE)) {
      inQuotes = !inQuotes;
      continue;
    }
    if (!inQuotes && token.isPunctuation()) continue;
    phrase.addWord(lowerCasePhrases ? token.getLowerText() : token.getText(),
                   token.isPunctuation());
  }
  return phrase.toString(searchField);
}

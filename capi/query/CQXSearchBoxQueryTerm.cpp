// Reading one term of a search-box text: a quoted phrase, or a word group
// with its wildcard stars, the word keyword and the stems of its word.
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXSearchBoxQuery.h"

using BRSearchUtil::String;
using LQ = CQXLocalizedQuery;

void CQXSearchBoxQuery::parseTerm(size_t& position, CQXQueryTermOrPhrase& term, StemSource& stems) {
  if (position >= tokens.size()) return;
  if (tokens[position].isKind(LQ::OP_QUOTE)) {
    readQuotedPhrase(position, term);
    return;
  }
  bool leadingStar = false;
  String lastWord;
  do {
    readWordToken(position, term, stems, leadingStar, lastWord);
  } while (position < tokens.size() && !tokens[position].getSpaceBefore());
}

// Everything up to the closing quote, punctuation included; an unclosed
// phrase runs to the end of the text.
void CQXSearchBoxQuery::readQuotedPhrase(size_t& position, CQXQueryTermOrPhrase& term) const {
  ++position;
  for (; position < tokens.size(); ++position) {
    const CQXQueryToken& token = tokens[position];
    if (token.isKind(LQ::OP_QUOTE)) {
      ++position;
      return;
    }
    term.addWord(lowerCasePhrases ? token.getLowerText() : token.getText(), token.isPunctuation());
  }
}

void CQXSearchBoxQuery::readWordToken(size_t& position, CQXQueryTermOrPhrase& term,
                                      StemSource& stems, bool& leadingStar, String& lastWord) {
  const CQXQueryToken& token = tokens[position];
  switch (token.getKind()) {
    case LQ::OP_LEADING_WILDCARD:
      term.addWildcard();
      leadingStar = true;
      break;
    case LQ::OP_TRAILING_WILDCARD:
      if (leadingStar && lastWord.utf8Length() < 3) {
        throw EQXSyntaxException(
            "Midstring wildcard expression contains less than three characters");
      }
      term.addWildcard();
      break;
    case LQ::OP_LONE_STAR:
      term.addWord("*");
      term.disableStems();
      break;
    case LQ::OP_WORD:
      readLiteralAfterKeyword(position, term);
      return;
    case LQ::OP_IGNORED:
      break;
    default:
      if (!token.isPunctuation()) {
        lastWord = lowerCaseTerms ? token.getLowerText() : token.getText();
        if (addStems && term.isStemmable()) {
          String forms;
          stems.getStems(lastWord, forms);
          term.addStems(forms);
        }
        term.addWord(lastWord);
      } else if (!token.isKind(LQ::OP_TEXT)) {
        // An operator mark read as a term stands for itself.
        term.addWord(token.getText(), true);
      }
      break;
  }
  ++position;
}

// The word keyword between angle brackets makes the token after the closing
// bracket a word, whatever it would mean otherwise.
void CQXSearchBoxQuery::readLiteralAfterKeyword(size_t& position,
                                                CQXQueryTermOrPhrase& term) const {
  while (position < tokens.size() && !tokens[position].isKind(LQ::OP_CLOSE_ANGLE)) ++position;
  if (position >= tokens.size()) return;
  ++position;
  if (position >= tokens.size()) return;
  const CQXQueryToken& literal = tokens[position];
  term.addWord(literal.getText(), literal.isPunctuation());
  ++position;
}

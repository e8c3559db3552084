// Classifying the tokens of a search-box text: each token gets its kind, the
// text its parse mode, and the word groups are marked.
#include "capi/query/CQXSearchBoxQuery.h"

using LQ = CQXLocalizedQuery;
using Op = CQXLocalizedQuery::QueryOperator;

namespace {

// Operators that count wherever they stand, and those that count only between
// angle brackets, with the kind each becomes there.
constexpr Op kPlainOperators[] = {LQ::OP_OPEN_PAREN, LQ::OP_CLOSE_PAREN, LQ::OP_COMMA, LQ::OP_AND,
                                  LQ::OP_OR,         LQ::OP_NOT,         LQ::OP_NEAR};

struct BracketOperator {
  Op op;
  Op kind;
};
constexpr BracketOperator kBracketOperators[] = {
    {LQ::OP_ACCRUE, LQ::OP_OR},         {LQ::OP_ANY, LQ::OP_OR},
    {LQ::OP_ALL, LQ::OP_AND},           {LQ::OP_ORDER, LQ::OP_ORDER},
    {LQ::OP_WORD, LQ::OP_WORD},         {LQ::OP_PHRASE, LQ::OP_PHRASE},
    {LQ::OP_SENTENCE, LQ::OP_SENTENCE}, {LQ::OP_PARAGRAPH, LQ::OP_PARAGRAPH},
};

bool isPlainOperator(Op op) {
  for (Op plain : kPlainOperators) {
    if (plain == op) return true;
  }
  return false;
}

const BracketOperator* findBracketOperator(Op op) {
  for (const BracketOperator& entry : kBracketOperators) {
    if (entry.op == op) return &entry;
  }
  return nullptr;
}

}  // namespace

void CQXSearchBoxQuery::classifyTokens() {
  bool inQuotes = false;
  bool inBrackets = false;
  bool operatorSeen = false;
  bool prefixSeen = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    classifyToken(i, inQuotes, inBrackets, operatorSeen, prefixSeen);
  }
  markWordGroups();
  parseMode = prefixSeen ? PREFIX_SYNTAX : operatorSeen ? OPERATOR_SYNTAX : BAG_OF_WORDS;
}

void CQXSearchBoxQuery::classifyToken(size_t i, bool& inQuotes, bool& inBrackets,
                                      bool& operatorSeen, bool& prefixSeen) {
  CQXQueryToken& token = tokens[i];
  Op op = localizedQuery->getOperator(token.getLowerText());
  if (inBrackets && op == LQ::OP_TEXT) {
    op = LQ::getLocalizedQuery(LQ::DEFAULT_LANGUAGE)->getOperator(token.getLowerText());
  }
  token.setKind(LQ::OP_TEXT);
  if (op == LQ::OP_QUOTE) {
    inQuotes = !inQuotes;
    token.setKind(LQ::OP_QUOTE);
    return;
  }
  if (inQuotes) return;
  if (isPlainOperator(op)) {
    operatorSeen = true;
    token.setKind(op);
    return;
  }
  switch (op) {
    case LQ::OP_OPEN_ANGLE:
      inBrackets = true;
      token.setKind(op);
      return;
    case LQ::OP_CLOSE_ANGLE:
      inBrackets = false;
      token.setKind(op);
      return;
    case LQ::OP_AMPERSAND:
      operatorSeen = true;
      token.setKind(LQ::OP_AND);
      return;
    case LQ::OP_BAR:
      operatorSeen = true;
      token.setKind(LQ::OP_OR);
      return;
    case LQ::OP_SLASH:
      if (i > 0 && tokens[i - 1].isKind(LQ::OP_NEAR)) token.setKind(op);
      return;
    case LQ::OP_PLUS:
    case LQ::OP_MINUS:
      classifySign(i, op, prefixSeen);
      return;
    case LQ::OP_STAR:
      classifyStar(i);
      return;
    case LQ::OP_COLON:
      classifyColon(i);
      return;
    default:
      break;
  }
  if (const BracketOperator* entry = findBracketOperator(op)) {
    if (!inBrackets) return;
    operatorSeen = true;
    token.setKind(entry->kind);
    return;
  }
  if (inBrackets) token.setKind(LQ::OP_IGNORED);
}

// A sign counts only when it stands apart from the word before and directly
// before a word or a phrase.
void CQXSearchBoxQuery::classifySign(size_t i, Op sign, bool& prefixSeen) {
  const bool glued = i > 0 && !tokens[i].getSpaceBefore();
  const bool last = i + 1 == tokens.size();
  if (glued || last || tokens[i + 1].getSpaceBefore()) return;
  tokens[i].setKind(sign);
  const CQXQueryToken& next = tokens[i + 1];
  if (next.getLowerText() == "&quot;" || !next.isPunctuation()) prefixSeen = true;
}

void CQXSearchBoxQuery::classifyStar(size_t i) {
  const bool gluedBefore = i > 0 && !tokens[i].getSpaceBefore() && !tokens[i - 1].isPunctuation();
  const bool gluedAfter =
      i + 1 < tokens.size() && !tokens[i + 1].getSpaceBefore() && !tokens[i + 1].isPunctuation();
  if (gluedBefore && gluedAfter) return;  // inside a word: the halves are two words
  tokens[i].setKind(gluedAfter    ? LQ::OP_LEADING_WILDCARD
                    : gluedBefore ? LQ::OP_TRAILING_WILDCARD
                                  : LQ::OP_LONE_STAR);
}

// Only a colon glued between a plain word and the next token names a field;
// hasFieldColon tells about the last colon of the text.
void CQXSearchBoxQuery::classifyColon(size_t i) {
  const bool fieldColon = i > 0 && !tokens[i].getSpaceBefore() &&
                          tokens[i - 1].isKind(LQ::OP_TEXT) && i + 1 < tokens.size() &&
                          !tokens[i + 1].getSpaceBefore();
  hasFieldColon = fieldColon;
  if (!fieldColon) return;
  tokens[i].setKind(LQ::OP_COLON);
  fields->queryFieldNames.insert(fieldNameOf(tokens[i - 1]));
}

// Every token starts a word group of its own, except a star glued to its word
// and the parts of field:term, which keep what the tokenizer saw.
void CQXSearchBoxQuery::markWordGroups() {
  for (size_t i = 1; i < tokens.size(); ++i) {
    const Op before = tokens[i - 1].getKind();
    const Op kind = tokens[i].getKind();
    const bool keeps = (before == LQ::OP_TEXT && kind == LQ::OP_TRAILING_WILDCARD) ||
                       (before == LQ::OP_LEADING_WILDCARD && kind == LQ::OP_TEXT) ||
                       kind == LQ::OP_COLON || before == LQ::OP_COLON;
    if (!keeps) tokens[i].setSpaceBefore(true);
  }
}

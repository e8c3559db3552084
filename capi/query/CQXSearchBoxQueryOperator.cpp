// The statement of operator syntax: terms and phrases joined by and, or, not,
// near and their relatives, with parentheses. Neighbouring plain words form
// one phrase and two terms side by side are ANDed.
#include <climits>

#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXSearchBoxQuery.h"

using BRSearchUtil::String;
using LQ = CQXLocalizedQuery;
using Op = CQXLocalizedQuery::QueryOperator;

namespace {

constexpr Op kTermKinds[] = {
    LQ::OP_TEXT,     LQ::OP_QUOTE, LQ::OP_WORD, LQ::OP_LEADING_WILDCARD, LQ::OP_TRAILING_WILDCARD,
    LQ::OP_LONE_STAR};
constexpr Op kSkippedKinds[] = {LQ::OP_IGNORED, LQ::OP_OPEN_ANGLE, LQ::OP_CLOSE_ANGLE};
// A term that starts with any of these stars takes no neighbouring words.
constexpr Op kStarKinds[] = {LQ::OP_LEADING_WILDCARD, LQ::OP_TRAILING_WILDCARD, LQ::OP_LONE_STAR};

template <size_t N>
bool isOneOf(Op kind, const Op (&set)[N]) {
  for (Op member : set) {
    if (member == kind) return true;
  }
  return false;
}

// atoi without its overflow: the digits after optional blanks and a sign,
// held within the range of int.
int readDistance(const String& text) {
  const char* p = text;
  while (BRSearchUtil::isSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

[[noreturn]] void fail(const char* message) { throw EQXSyntaxException(message); }

}  // namespace

// One run of the operator builder over the query's tokens.
class CQXSearchBoxQuery::OperatorStatement {
 public:
  explicit OperatorStatement(CQXSearchBoxQuery& query)
      : query(query), tokens(query.tokens), stems(query) {}

  String build() {
    while (position < tokens.size()) step();
    if (!operandDone) fail("Query ends with an operator");
    for (; depth > 0; --depth) out += ')';
    return out;
  }

 private:
  Op kindAt(size_t at) const { return at < tokens.size() ? tokens[at].getKind() : LQ::OP_TEXT; }
  bool atEnd() const { return position >= tokens.size(); }

  void step() {
    const CQXQueryToken& token = tokens[position];
    const Op kind = token.getKind();
    if ((kind == LQ::OP_TEXT && token.isPunctuation()) || isOneOf(kind, kSkippedKinds)) {
      ++position;
    } else if (isOneOf(kind, kTermKinds)) {
      readOperand();
    } else {
      readOperator(kind);
    }
  }

  void readOperand() {
    if (operandDone) out += " and ";
    CQXQueryTermOrPhrase term = query.newTerm();
    const String field = query.takeField(position, term);
    const bool starFirst = isOneOf(kindAt(position), kStarKinds);
    query.parseTerm(position, term, stems);
    while (query.mergeAdjacentWords && !starFirst && mayMerge())
      query.parseTerm(position, term, stems);
    out += term.toString(field);
    operandDone = true;
  }

  bool mayMerge() const {
    if (atEnd() || !tokens[position].isKind(LQ::OP_TEXT)) return false;
    if (tokens[position - 1].isKind(LQ::OP_QUOTE)) return false;
    if (!query.fieldsEnabled()) return true;
    return !query.startsFieldName(position) && !tokens[position].getSpaceBefore();
  }

  void readOperator(Op kind) {
    if (kind == LQ::OP_OPEN_PAREN) {
      ++depth;
      if (operandDone) out += " and ";
      out += '(';
      operandDone = false;
      ++position;
      return;
    }
    if (kind == LQ::OP_NOT && !operandDone) {
      out += "not ";
      ++position;
      return;
    }
    if (out.getLength() == 0) fail("Query begins with inappropriate operator");
    if (!operandDone) {
      if (kind != LQ::OP_COMMA) fail("Query contains two operators in a row");
      ++position;
      return;
    }
    joinOperands(kind);
  }

  void joinOperands(Op kind) {
    operandDone = false;
    switch (kind) {
      case LQ::OP_CLOSE_PAREN:
        if (--depth < 0) fail("Query contains too many right parentheses");
        out += ')';
        operandDone = true;
        ++position;
        return;
      case LQ::OP_AND:
        out += " and ";
        ++position;
        requireMore();
        if (kindAt(position) == LQ::OP_NOT) {
          out += "not ";
          ++position;
        }
        return;
      case LQ::OP_OR:
      case LQ::OP_COMMA:
        out += " or ";
        ++position;
        return;
      case LQ::OP_NOT:
        out += " and not ";
        ++position;
        return;
      case LQ::OP_ORDER:
        writeOrder();
        return;
      case LQ::OP_NEAR:
      case LQ::OP_PHRASE:
      case LQ::OP_SENTENCE:
      case LQ::OP_PARAGRAPH:
        writeNear(kind);
        return;
      default:
        // A sign, a slash without near or a field colon where an operator
        // should stand: read again as the second of two operators.
        return;
    }
  }

  void requireMore() const {
    if (atEnd()) fail("Query ends with an operator");
  }

  void writeOrder() {
    ++position;
    requireMore();
    while (!atEnd() &&
           (kindAt(position) == LQ::OP_OPEN_ANGLE || kindAt(position) == LQ::OP_CLOSE_ANGLE)) {
      ++position;
    }
    const Op next = kindAt(position);
    const bool distanceFollows =
        !atEnd() && (next == LQ::OP_NEAR || next == LQ::OP_SENTENCE || next == LQ::OP_PARAGRAPH);
    // "order near 3" is one operator: the near that follows joins the same
    // two operands.
    out += distanceFollows ? " order" : " order ";
    operandDone = distanceFollows;
  }

  void writeNear(Op kind) {
    int distance = query.defaultNearSpacing;
    if (kind == LQ::OP_PHRASE) {
      out += " order";
      distance = 1;
    } else if (kind == LQ::OP_SENTENCE) {
      distance = query.sentenceSpacing;
    } else if (kind == LQ::OP_PARAGRAPH) {
      distance = query.paragraphSpacing;
    }
    ++position;
    requireMore();
    if (kindAt(position) == LQ::OP_SLASH) {
      ++position;
      requireMore();
      distance = readDistance(tokens[position].getText());
      if (distance < 1) distance = -distance;
      if (distance == 0) {
        distance = query.defaultNearSpacing;  // the token is read again as a term
      } else {
        ++position;
      }
    }
    out += " near " + String(distance) + " ";
  }

  CQXSearchBoxQuery& query;
  const std::vector<CQXQueryToken>& tokens;
  StemSource stems;
  size_t position = 0;
  String out;
  int depth = 0;
  bool operandDone = false;
};

String CQXSearchBoxQuery::buildOperatorStatement() { return OperatorStatement(*this).build(); }

/*
 * Turns query text into a Xapian query by recursive descent over text_, with pos_ as the shared
 * cursor. Binding grows tighter from parseOr() through parseAnd() and parseNear() to parseUnary()
 * and parsePrimary(), and a parenthesis starts again at parseOr() one level deeper. Matching is
 * passed up as return values, while ranking clauses, tags and print options gather in plan_ on the
 * way. translateCommand() also reads a command's prefix and tail; translateQuery() takes a bare
 * expression and refuses text after it.
 */
#include "platform/node/QueryTranslator.h"

#include <cmath>

#include "platform/node/Index.h"
#include "platform/node/NodeError.h"
#include "platform/node/NumberText.h"
#include "platform/node/TokenStream.h"

namespace node {
namespace {

// '*' counts as a name character, which lets the FIELDS clause read "*" as a name. A colon, comma
// or bracket ends a name.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' ||
         c == '/' || c == '*' || c == '_' || c == '.' || c == '-';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Modifiers and clauses that this node does not have, by the word that starts them.
constexpr const char* UNSUPPORTED_WORDS[][2] = {
    {"SPELLCORRECT", "spelling correction (SPELLCORRECT)"},
    {"NORM", "normalisation (NORM)"},
    {"RELATED", "related-term expansion (RELATED)"},
    {"NAMESPACE", "best bets (BESTBET)"},
};

constexpr const char* ANALYSIS_WORDS[] = {"ROLLUP", "categories", "features"};

constexpr const char* METRICS[] = {"bool", "tf",  "logtf", "flat",
                                   "bm25", "idf", "tfidf", "logtfidf"};

// Matches text against a pattern in which '*' stands for any bytes.
bool globMatch(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*') {
    // Gives the star no bytes at first and one more each round. The terminator is tried as well,
    // so a star at the end of a pattern also matches an empty rest.
    for (const char* rest = text;; ++rest) {
      if (globMatch(pattern + 1, rest)) return true;
      if (*rest == '\0') return false;
    }
  }
  return *pattern == *text && globMatch(pattern + 1, text + 1);
}

}  // namespace

void QueryTranslator::skipSpaces() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

bool QueryTranslator::atEnd() {
  skipSpaces();
  return pos_ >= text_.size();
}

// Leaves the cursor on the word but past any blanks before it, even when the word does not match.
bool QueryTranslator::peekKeyword(const char* word) {
  skipSpaces();
  std::size_t length = std::char_traits<char>::length(word);
  if (text_.compare(pos_, length, word) != 0) return false;
  std::size_t after = pos_ + length;
  // The word must not run on into a longer name: "or" is not found at the start of "order",
  // because 'd' is a name character.
  return after >= text_.size() || !isNameChar(text_[after]) || !isNameChar(word[length - 1]);
}

bool QueryTranslator::takeKeyword(const char* word) {
  if (!peekKeyword(word)) return false;
  pos_ += std::char_traits<char>::length(word);
  return true;
}

void QueryTranslator::expect(char c) {
  skipSpaces();
  if (pos_ >= text_.size() || text_[pos_] != c) fail(std::string("expected '") + c + "'");
  ++pos_;
}

// Gives an empty string when no name starts here, so callers that need a name check for it. Blanks
// after the name stay unread, and callers can test the very next character.
std::string QueryTranslator::readName() {
  skipSpaces();
  std::size_t start = pos_;
  while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

double QueryTranslator::readNumber() {
  skipSpaces();
  std::size_t start = pos_;
  while (pos_ < text_.size() &&
         (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
          text_[pos_] == '-' || text_[pos_] == '+' || text_[pos_] == 'E' || text_[pos_] == 'e'))
    ++pos_;
  double number = 0;
  if (!parseNumber(text_.substr(start, pos_ - start), number)) {
    // Puts the cursor back so that the message quotes the text that failed to parse.
    pos_ = start;
    fail("expected a number");
  }
  return number;
}

void QueryTranslator::fail(const std::string& what) {
  // substr() throws for a start beyond the end, hence the minimum. The message quotes at most 40
  // bytes.
  std::string rest = text_.substr(std::min(pos_, text_.size()), 40);
  throw NodeError("Unable to read query: " + what +
                  (rest.empty() ? " at the end" : " at: " + rest));
}

bool QueryTranslator::namesMappings(const std::string& command) {
  std::size_t start = command.find_first_not_of(" \t\r\n");
  // 20 is the length of the literal with its closing space, so "COLLECTION mappings2 " does not
  // match.
  return start != std::string::npos && command.compare(start, 20, "COLLECTION mappings ") == 0;
}

QueryPlan QueryTranslator::translateCommand(const std::string& command) {
  text_ = command;
  pos_ = 0;
  plan_ = QueryPlan{};
  skipSpaces();
  // An opening parenthesis can start an alias definition or a grouped query. Without FIELDALIAS
  // the cursor goes back, and parseOr() reads the parenthesis itself.
  std::size_t save = pos_;
  if (pos_ < text_.size() && text_[pos_] == '(') {
    ++pos_;
    if (takeKeyword("FIELDALIAS"))
      parseFieldAlias();
    else
      pos_ = save;
  }
  if (takeKeyword("COLLECTION")) {
    if (readName() != "mappings") fail("unknown collection");
    plan_.mappings = true;
  }
  if (atEnd()) throw NodeError("Empty query");
  plan_.query = parseOr(0);
  parseTail();
  return std::move(plan_);
}

Xapian::Query QueryTranslator::translateQuery(const std::string& text) {
  text_ = text;
  pos_ = 0;
  plan_ = QueryPlan{};
  if (atEnd()) throw NodeError("Empty query");
  Xapian::Query query = parseOr(0);
  if (!atEnd()) fail("unexpected text");
  return query;
}

// Records the weighted fields that an alias stands for: "(FIELDALIAS all,[2]title,[1]body)" maps
// "all" to title with weight 2 and body with weight 1. parseFieldTerm() expands it later, so the
// definition must come before the query.
void QueryTranslator::parseFieldAlias() {
  std::string name = readName();
  auto& fields = aliases_[name];
  skipSpaces();
  while (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    expect('[');
    double weight = readNumber();
    expect(']');
    fields.emplace_back(readName(), weight);
    skipSpaces();
  }
  expect(')');
}

Xapian::Query QueryTranslator::parseOr(int depth) {
  Xapian::Query query = parseAnd(depth);
  while (takeKeyword("OR") || takeKeyword("or"))
    query = Xapian::Query(Xapian::Query::OP_OR, query, parseAnd(depth));
  return query;
}

// The operators here share one precedence and group from the left: "a:x and not b:y bonus c:z"
// subtracts b:y from a:x first and then lets c:z add to the score without restricting the matches.
Xapian::Query QueryTranslator::parseAnd(int depth) {
  Xapian::Query query = parseNear(depth);
  for (;;) {
    Xapian::Query::op op;
    if (takeKeyword("AND") || takeKeyword("and")) {
      op = Xapian::Query::OP_AND;
      // Taking "not" here, before parseUnary() can, gives a plain AND_NOT between the operands
      // instead of an AND with a query that starts from all documents.
      if (takeKeyword("NOT") || takeKeyword("not"))
        op = Xapian::Query::OP_AND_NOT;
      else if (takeKeyword("BONUS") || takeKeyword("bonus"))
        op = Xapian::Query::OP_AND_MAYBE;
    } else if (takeKeyword("BONUS") || takeKeyword("bonus")) {
      op = Xapian::Query::OP_AND_MAYBE;
    } else {
      return query;
    }
    query = Xapian::Query(op, query, parseNear(depth));
  }
}

// Gathers a whole chain of near and order into one positional query. The largest distance applies
// to all operands, and a single "order" makes the whole chain ordered.
Xapian::Query QueryTranslator::parseNear(int depth) {
  std::vector<Xapian::Query> operands{parseUnary(depth)};
  bool ordered = false;
  int distance = 0;
  for (;;) {
    if (takeKeyword("near")) {
      distance = std::max(distance, static_cast<int>(readNumber()));
    } else if (takeKeyword("order")) {
      ordered = true;
      // "order" may carry its own "near" distance; without one, the distance is 1000.
      distance = std::max(distance, takeKeyword("near") ? static_cast<int>(readNumber()) : 1000);
    } else {
      break;
    }
    operands.push_back(parseUnary(depth));
  }
  if (operands.size() == 1) return operands.front();
  // The window counts positions, ends included: "a:x near 3 b:y near 5 c:z" has distance 5 and
  // three operands, so 5 * 2 + 1 = 11. Raising the distance to at least 1 keeps the window from
  // falling below the number of operands.
  auto window = static_cast<Xapian::termcount>(
      std::max(distance, 1) * static_cast<int>(operands.size() - 1) + 1);
  return Xapian::Query(ordered ? Xapian::Query::OP_PHRASE : Xapian::Query::OP_NEAR,
                       operands.begin(), operands.end(), window);
}

Xapian::Query QueryTranslator::parseUnary(int depth) {
  // Parentheses and repeated "not" both pass depth + 1 down, so this one test bounds the recursion
  // for either kind of nesting.
  if (depth > MAX_DEPTH) throw NodeError("Query is nested too deeply");
  // A leading "not" has no left operand to subtract from, so it subtracts from all documents. It
  // binds to the next operand alone, together with the scoring clauses after that operand.
  if (takeKeyword("not") || takeKeyword("NOT"))
    return Xapian::Query(Xapian::Query::OP_AND_NOT, Xapian::Query::MatchAll, parseUnary(depth + 1));
  Xapian::Query query = parsePrimary(depth);
  parseScoring(query);
  return query;
}

// Reads any number of scoring clauses after one operand. A METRIC weight changes the query itself,
// whereas the metric's name, RANK and TAG go into plan_ and hold for the whole command; a later
// METRIC replaces the name.
void QueryTranslator::parseScoring(Xapian::Query& query) {
  for (;;) {
    // TIMES is a prefix, so it is read before the clause is known. RANK records it, and on its own
    // it is an error.
    bool multiplied = takeKeyword("TIMES");
    if (takeKeyword("METRIC")) {
      std::string metric = readName();
      bool known = false;
      for (const char* name : METRICS) known = known || metric == name;
      if (!known) fail("unknown metric " + metric);
      takeKeyword("ALL");
      expect('[');
      double weight = readNumber();
      expect(']');
      if (weight < 0) fail("negative weight");
      plan_.metric = metric;
      // A weight of 1 would change nothing, so the query stays unwrapped.
      if (weight != 1.0) query = Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, query, weight);
    } else if (takeKeyword("RANK")) {
      // "TIMES RANK price DEFAULT 2 [0.5]" gives field price, default score 2, weight 0.5 and
      // multiplied set.
      RankClause rank;
      rank.field = readName();
      rank.multiplied = multiplied;
      if (takeKeyword("DEFAULT")) rank.defaultScore = readNumber();
      expect('[');
      rank.weight = readNumber();
      expect(']');
      plan_.ranks.push_back(rank);
    } else if (multiplied) {
      fail("expected METRIC or RANK");
    } else if (takeKeyword("TAG")) {
      // The tag copies the query as it stands now: a METRIC weight read before it is included, one
      // read after it is not.
      plan_.tags.push_back(TaggedClause{readName(), query});
    } else {
      return;
    }
  }
}

Xapian::Query QueryTranslator::parsePrimary(int depth) {
  skipSpaces();
  if (pos_ < text_.size() && text_[pos_] == '(') {
    ++pos_;
    Xapian::Query query = parseOr(depth + 1);
    expect(')');
    // The weight must touch the parenthesis, because no blanks are skipped here: "(a:x or b:y)[2]"
    // doubles the score of the group.
    if (pos_ < text_.size() && text_[pos_] == '[') {
      ++pos_;
      double weight = readNumber();
      expect(']');
      if (weight < 0) fail("negative weight");
      query = Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, query, weight);
    }
    return query;
  }
  if (takeKeyword("null")) return Xapian::Query::MatchNothing;
  if (takeKeyword("RANGE")) return parseRange();
  if (takeKeyword("ENTIRE") || takeKeyword("EXACT")) return parseFieldTerm(true);
  // These words are tested before the fallback to a field term, so the error names the feature
  // instead of complaining about a missing colon.
  for (const auto& [word, name] : UNSUPPORTED_WORDS)
    if (peekKeyword(word)) throw unsupported(name);
  return parseFieldTerm(false);
}

Xapian::Query QueryTranslator::parseRange() {
  std::string field = readName();
  if (field.empty() || pos_ >= text_.size() || (text_[pos_] != '[' && text_[pos_] != '('))
    fail("expected a range");
  // Also steps past the bracket, so pos_ is now at the lower bound.
  bool lowerExclusive = text_[pos_++] == '(';
  std::size_t comma = text_.find(',', pos_);
  // Without a comma, close becomes npos too, and the next line catches both a missing comma and a
  // missing bracket.
  std::size_t close = comma == std::string::npos ? comma : text_.find_first_of("])", comma);
  if (close == std::string::npos) fail("unterminated range");
  std::string lowerText = text_.substr(pos_, comma - pos_);
  std::string upperText = text_.substr(comma + 1, close - comma - 1);
  bool upperExclusive = text_[close] == ')';
  pos_ = close + 1;
  double lower = -HUGE_VAL, upper = HUGE_VAL;
  if (!lowerText.empty() && !parseNumber(lowerText, lower)) fail("bad range bound " + lowerText);
  if (!upperText.empty() && !parseNumber(upperText, upper)) fail("bad range bound " + upperText);
  // Xapian's value operators include their bounds, so an excluded bound moves to the neighbouring
  // double: "(5,10]" starts at the smallest double above 5. An empty bound stays infinite.
  if (lowerExclusive && !lowerText.empty()) lower = std::nextafter(lower, HUGE_VAL);
  if (upperExclusive && !upperText.empty()) upper = std::nextafter(upper, -HUGE_VAL);
  auto slot = Index::slotOf(db_, field);
  // A field without a slot matches nothing, and neither does a reversed range. "(5,5)" ends here
  // as well, since its bounds have moved past each other.
  if (!slot || lower > upper) return Xapian::Query::MatchNothing;
  // With neither bound given there is nothing to compare, so a term made from the field's name
  // takes the place of a value test.
  if (lowerText.empty() && upperText.empty()) return Xapian::Query("@fields:" + field);
  if (lowerText.empty())
    return Xapian::Query(Xapian::Query::OP_VALUE_LE, *slot, Xapian::sortable_serialise(upper));
  if (upperText.empty())
    return Xapian::Query(Xapian::Query::OP_VALUE_GE, *slot, Xapian::sortable_serialise(lower));
  // Xapian compares slot values as byte strings; sortable_serialise() yields bytes that sort in
  // the order of the numbers.
  return Xapian::Query(Xapian::Query::OP_VALUE_RANGE, *slot, Xapian::sortable_serialise(lower),
                       Xapian::sortable_serialise(upper));
}

Xapian::Query QueryTranslator::parseFieldTerm(bool exact) {
  std::string field = readName();
  if (field.empty() || pos_ >= text_.size() || text_[pos_] != ':') fail("expected a field term");
  ++pos_;
  std::string value;
  bool quoted = pos_ < text_.size() && text_[pos_] == '"';
  if (quoted) {
    // The value ends at the next quote character; there is no escape for a quote inside it.
    std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string::npos) fail("unterminated quoted value");
    value = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
  } else {
    std::size_t start = pos_;
    // Stopping at a parenthesis leaves it for the caller, so "(a:x)" reads x and parsePrimary()
    // still finds its ')'.
    while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != ')' && text_[pos_] != '(')
      ++pos_;
    value = text_.substr(start, pos_ - start);
  }
  auto alias = aliases_.find(field);
  if (alias == aliases_.end()) return fieldQuery(field, value, quoted, exact);
  std::vector<Xapian::Query> alternatives;
  // With "all" defined as title at 2 and body at 1, "all:tea" becomes title:tea scaled by 2 OR
  // body:tea scaled by 1. The targets are used as field names and not looked up as aliases again.
  for (const auto& [target, weight] : alias->second)
    alternatives.emplace_back(Xapian::Query::OP_SCALE_WEIGHT,
                              fieldQuery(target, value, quoted, exact), weight);
  return Xapian::Query(Xapian::Query::OP_OR, alternatives.begin(), alternatives.end());
}

// Chooses between three forms of term: "field=value" for an exact match of the whole value,
// "field:word" for an unquoted word, and a phrase of "field:token" terms for quoted text. A star
// acts as a wildcard only in the unquoted form.
Xapian::Query QueryTranslator::fieldQuery(const std::string& field, const std::string& value,
                                          bool quoted, bool exact) {
  auto term = [&](const std::string& text) {
    // A term beyond the index's length limit becomes a query without matches and is not handed to
    // Xapian.
    return text.size() > Index::MAX_TERM_BYTES ? Xapian::Query::MatchNothing : Xapian::Query(text);
  };
  if (exact) return term(field + "=" + decodeEntities(quoted ? plainText(value) : value));
  if (!quoted) {
    if (value.find('*') != std::string::npos) return wildcard(field, decodeEntities(value));
    return term(field + ":" + decodeEntities(value));
  }
  std::vector<Xapian::Query> terms;
  for (const std::string& token : queryTokens(value)) {
    std::string name = field;
    name += ':';
    name += token;
    terms.push_back(term(name));
  }
  if (terms.empty()) return Xapian::Query::MatchNothing;
  if (terms.size() == 1) return terms.front();
  // A window equal to the number of terms leaves no room for gaps, so the tokens must stand side
  // by side and in order.
  return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(), terms.size());
}

Xapian::Query QueryTranslator::wildcard(const std::string& field, const std::string& pattern) {
  // The text before the first star narrows the scan: for "ab*c" in title, just the terms that
  // start with "title:ab" are visited. A pattern that starts with a star visits all terms of the
  // field.
  const std::string prefix = field + ":" + pattern.substr(0, pattern.find('*'));
  const std::string fullPattern = field + ":" + pattern;
  std::vector<Xapian::Query> terms;
  for (auto it = db_.allterms_begin(prefix); it != db_.allterms_end(prefix); ++it) {
    std::string candidate = *it;
    if (!globMatch(fullPattern.c_str(), candidate.c_str())) continue;
    // Tested before adding, so exactly MAX_EXPANSIONS matches do not set the flag; one more match
    // sets it and ends the scan. The query then runs with the terms found so far.
    if (terms.size() == MAX_EXPANSIONS) {
      plan_.expansionsExceeded = true;
      break;
    }
    terms.emplace_back(candidate);
  }
  // OP_SYNONYM scores the expansions together as if they were one term, so a document gains
  // nothing from matching many rare variants separately.
  return Xapian::Query(Xapian::Query::OP_SYNONYM, terms.begin(), terms.end());
}

// Takes the clauses in any order. A repeated clause overwrites its earlier value, except that
// FIELDS adds to the list. Keywords are case-sensitive: "RESULTS" sets the limit, "results" the
// printed range.
void QueryTranslator::parseTail() {
  while (!atEnd()) {
    for (const char* word : ANALYSIS_WORDS)
      if (peekKeyword(word)) throw unsupported(std::string("grouping analysis ") + word);
    if (takeKeyword("timeout")) {
      plan_.timeoutSeconds = static_cast<unsigned>(readNumber());
    } else if (takeKeyword("RESULTS")) {
      plan_.resultsLimit = static_cast<int>(readNumber());
    } else if (takeKeyword("LEXRANK")) {
      plan_.sortField = readName();
      expect(':');
      expect('"');
      // The locale between the quotes is passed over and not stored: LEXRANK title:"en" 3
      // ASCENDING keeps title, 3 and the direction.
      std::size_t close = text_.find('"', pos_);
      if (close == std::string::npos) fail("unterminated locale");
      pos_ = close + 1;
      plan_.sortTokens = static_cast<int>(readNumber());
      plan_.sortAscending = takeKeyword("ASCENDING");
    } else if (takeKeyword("PRINT")) {
      plan_.print.requested = true;
    } else if (takeKeyword("FIELDS")) {
      for (bool more = true; more;) {
        std::string name = readName();
        if (name.empty()) fail("expected a field name");
        if (name == "*")
          plan_.print.allFields = true;
        else
          plan_.print.fields.push_back(name);
        // The comma must follow the name directly; blanks after the comma are skipped by
        // readName().
        more = pos_ < text_.size() && text_[pos_] == ',';
        if (more) ++pos_;
      }
    } else if (takeKeyword("TERMS")) {
      plan_.print.termsPerField = static_cast<int>(readNumber());
    } else if (takeKeyword("results")) {
      parsePrintRange();
    } else if (takeKeyword("KWIC")) {
      plan_.print.kwic = true;
      plan_.print.kwicWindow = static_cast<int>(readNumber());
    } else if (text_.compare(pos_, 5, "<log>") == 0) {
      return;  // log attributes are for the query log, which this node does not keep
    } else {
      fail("unexpected text");
    }
  }
}

void QueryTranslator::parsePrintRange() {
  expect('[');
  skipSpaces();
  std::size_t close = text_.find(']', pos_);
  if (close == std::string::npos) fail("unterminated result range");
  std::string range = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  std::size_t dash = range.find('-');
  long lower = -1, upper = -1;
  // "[1-10]" gives 1 and 10, "[5-]" leaves the upper bound at -1, and "[20]" sets just the upper
  // bound. "[-5]" is refused, because the text before the dash is empty.
  bool good = dash == std::string::npos
                  ? parseInteger(range, upper)
                  : parseInteger(range.substr(0, dash), lower) &&
                        (dash + 1 == range.size() || parseInteger(range.substr(dash + 1), upper));
  if (!good) fail("bad result range");
  plan_.print.lower = static_cast<int>(lower);
  plan_.print.upper = static_cast<int>(upper);
}

}  // namespace node

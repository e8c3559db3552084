#pragma once

#include <xapian.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/node/QueryPlan.h"

namespace node {

// Reads the query language of the client's commands and builds the Xapian
// query with its options. A term is the field's name, a colon and a word or
// a quoted token text; terms are combined with and, or, not, bonus, near and
// order (in upper or lower case), grouped by parentheses with an optional
// bracketed weight, and followed by scoring clauses and tags. The command's
// tail carries timeout, RESULTS, LEXRANK and the PRINT options.
//
// Throws NodeError for text it cannot read, for nesting deeper than
// MAX_DEPTH and for features that this node does not have. One translator
// serves one command on one thread; the database only answers field slots
// and wildcard expansions.
class QueryTranslator {
 public:
  explicit QueryTranslator(const Xapian::Database& db) : db_(db) {}

  // The collection that a query command names: true for the mapping collection.
  static bool namesMappings(const std::string& command);
  QueryPlan translateCommand(const std::string& command);
  // A query expression alone (the text of a DELETE command).
  Xapian::Query translateQuery(const std::string& text);

  static constexpr int MAX_DEPTH = 100;
  static constexpr std::size_t MAX_EXPANSIONS = 1000;

 private:
  Xapian::Query parseOr(int depth);
  Xapian::Query parseAnd(int depth);
  Xapian::Query parseNear(int depth);
  Xapian::Query parseUnary(int depth);
  Xapian::Query parsePrimary(int depth);
  void parseScoring(Xapian::Query& query);
  Xapian::Query parseRange();
  Xapian::Query parseFieldTerm(bool exact);
  Xapian::Query fieldQuery(const std::string& field, const std::string& value, bool quoted,
                           bool exact);
  Xapian::Query wildcard(const std::string& field, const std::string& pattern);
  void parseFieldAlias();
  void parseTail();
  void parsePrintRange();

  void skipSpaces();
  bool atEnd();
  bool peekKeyword(const char* word);
  bool takeKeyword(const char* word);
  void expect(char c);
  std::string readName();
  double readNumber();
  [[noreturn]] void fail(const std::string& what);

  const Xapian::Database& db_;
  std::string text_;
  std::size_t pos_ = 0;
  QueryPlan plan_;
  std::map<std::string, std::vector<std::pair<std::string, double>>> aliases_;
};

}  // namespace node

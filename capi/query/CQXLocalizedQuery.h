#pragma once

#include <map>
#include <string>
#include <string_view>

#include "capi/util/CQXTokenizerConfig.h"
#include "searchutil/base/String.h"

// The operator words and punctuation operators of one language's search box,
// and the process-wide registry of them (Danish, Dutch, English, Finnish,
// French, German, Italian, Bokmal, Nynorsk, Portuguese, Spanish, Swedish;
// every other language reads the English table).
//
// Keys are matched exactly, byte for byte, against a token's lower-cased text,
// in which the double quote, ampersand and less-than sign already stand as
// "&quot;", "&amp;" and "&lt;". The registry is built on first use and lives
// until the process ends; reading it is safe from any thread. addOperator and
// removeOperator change a shared table and are for one thread only.
class CQXLocalizedQuery {
 public:
  // Token kinds of the search-box parser. OP_TEXT, OP_IGNORED and the three
  // wildcard kinds are never in a table; the parser assigns them.
  enum QueryOperator : int {
    OP_TEXT = 0,
    OP_IGNORED = 1,  // a plain word between angle brackets
    OP_OPEN_PAREN = 2,
    OP_CLOSE_PAREN = 3,
    OP_OPEN_ANGLE = 4,
    OP_CLOSE_ANGLE = 5,
    OP_QUOTE = 6,
    OP_SLASH = 7,
    OP_AMPERSAND = 8,
    OP_BAR = 9,
    OP_COMMA = 10,
    OP_PLUS = 11,
    OP_MINUS = 12,
    OP_STAR = 13,
    OP_LEADING_WILDCARD = 14,
    OP_TRAILING_WILDCARD = 15,
    OP_LONE_STAR = 16,
    OP_AND = 17,
    OP_OR = 18,
    OP_NOT = 19,
    OP_ACCRUE = 20,
    OP_ANY = 21,
    OP_ALL = 22,
    OP_NEAR = 23,
    OP_ORDER = 24,
    OP_WORD = 25,
    OP_PHRASE = 26,
    OP_SENTENCE = 27,
    OP_PARAGRAPH = 28,
    OP_FIELD = 29,
    OP_CONTAINS = 30,
    OP_IN = 31,
    OP_STEM = 32,
    OP_LIKE = 33,
    OP_WILDCARD = 34,
    OP_STARTS = 35,
    OP_ENDS = 36,
    OP_MATCHES = 37,
    OP_SUBSTRING = 38,
    OP_COLON = 40,
  };

  // The language of query classes that have none of their own.
  static constexpr CQXTokenizerConfig::Language DEFAULT_LANGUAGE = CQXTokenizerConfig::ENGLISH;

  // The punctuation keys and the words of the language (English for a
  // language without a table of its own).
  explicit CQXLocalizedQuery(CQXTokenizerConfig::Language language);
  virtual ~CQXLocalizedQuery();

  // The registry's table of the language, or the English one; never null.
  static CQXLocalizedQuery* getLocalizedQuery(CQXTokenizerConfig::Language language);

  // The operator of an exact key, or OP_TEXT.
  QueryOperator getOperator(const BRSearchUtil::String& lowerText) const;
  // Adds or replaces one entry; false for OP_TEXT and for a null or empty word.
  bool addOperator(QueryOperator op, const char* word);
  // Erases the first entry, in key order, that has the operator.
  bool removeOperator(QueryOperator op);

  const BRSearchUtil::String& getLanguageName() const { return languageName; }

  // The order of the table's keys: bytewise, as unsigned bytes.
  struct lessCString {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const {
      return left.compare(right) < 0;
    }
  };

 private:
  // The table keeps its own copies of the words.
  std::map<std::string, QueryOperator, lessCString> operators;
  BRSearchUtil::String languageName;
};

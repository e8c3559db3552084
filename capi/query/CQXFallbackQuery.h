#pragma once

#include "capi/query/CQXSearchBoxQuery.h"

// A search-box query that gives the user no syntax error: a plain bag of
// words, or a text whose syntax fails, is searched three ways at once, as one
// phrase ("phraseQ"), as ordered near words ("nearQ") and as ANDed words
// ("andQ"), and the server combines the alternatives by tags (strategy 0) or
// by weights (any other strategy). A text that names searchable fields is cut
// into field segments and plain segments, ANDed; a plain segment without a
// word, such as a lone sign, is left out.
//
// Failures that come from the words themselves still pass on as
// EQXSyntaxException: an empty statement, a midstring wildcard around fewer
// than three characters, a bag-of-words strategy out of range. A syntax error
// of the text is traced at level 0 and searched as a bag of words instead.
class CQXFallbackQuery : public CQXSearchBoxQuery {
 public:
  enum FallbackStrategy : int32_t { TAGGED_OR = 0, WEIGHTED_OR = 1 };

  CQXFallbackQuery(const BRSearchUtil::String& userQuery, const BRSearchUtil::String& searchField,
                   CQXTokenizerConfig::Language queryLocale, int reserved);
  CQXFallbackQuery(const CQXFallbackQuery& other) = default;
  // Like the copy, over the tokens [first, last) of other only.
  CQXFallbackQuery(const CQXFallbackQuery& other, size_t first, size_t last);
  ~CQXFallbackQuery() override;

  BRSearchUtil::String getMainStatement() override;
  virtual BRSearchUtil::String buildFallbackStatement();

  void setFallbackStrategy(FallbackStrategy strategy) { fallbackStrategy = strategy; }
  FallbackStrategy getFallbackStrategy() const { return fallbackStrategy; }
  void setPhraseWeight(float weight) { phraseWeight = weight; }
  void setNearWeight(float weight) { nearWeight = weight; }
  void setAndWeight(float weight) { andWeight = weight; }

 private:
  // One run of tokens that becomes one clause of a field split.
  struct Segment {
    size_t end;
    bool field;
  };

  BRSearchUtil::String buildFieldSplitStatement();
  // Whether the words, read as a bag of words, hold any term.
  bool hasTerms();
  Segment findFieldSegment(size_t start);
  bool isFieldColon(size_t colon, size_t start) const;

  FallbackStrategy fallbackStrategy = TAGGED_OR;
  float phraseWeight = 1.0f;
  float nearWeight = 1.0f;
  float andWeight = 1.0f;
};

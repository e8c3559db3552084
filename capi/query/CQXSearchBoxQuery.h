#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "capi/query/CQXBaseQuery.h"
#include "capi/query/CQXLocalizedQuery.h"
#include "capi/query/CQXQueryTermOrPhrase.h"
#include "capi/query/CQXQueryToken.h"
#include "searchutil/base/String.h"

// The text that a user typed into a search box, turned into query text. The
// parser tells three kinds of input apart by itself:
//   prefix syntax      +budget -memo report
//   operator syntax    budget and (memo or "annual report"), title:budget,
//                      a near/5 b, with the operator words of the language
//   bag of words       plain words, joined as bagOfWordsStrategy says.
// A word before a colon that is an alias of a searchable field (see
// setFieldAliases) restricts the next term to that field.
//
// The constructor tokenizes and classifies the text once; getMainStatement
// builds the statement anew on each call and changes nothing. Whatever the
// text, the statement either comes out with its parentheses outside quotes
// balanced or fails with EQXSyntaxException, in time linear in the text.
//
// Construction refuses a search field that is not a single safe word
// (EQXIllegalArgumentException), refuses user text with a control byte
// (EQXSyntaxException, with the text named) and passes on tokenizer
// failures. One thread builds and configures a query.
class CQXSearchBoxQuery : public CQXBaseQuery {
 public:
  enum ParseMode : int32_t { PREFIX_SYNTAX = 0, OPERATOR_SYNTAX = 1, BAG_OF_WORDS = 2 };
  // How the bag of words joins its words.
  enum BagOfWordsStrategy : int32_t {
    ONE_PHRASE = 0,
    ORDERED_NEAR = 1,
    UNORDERED_NEAR = 2,
    IN_ORDER = 3,
    ALL_WORDS = 4,
    ANY_WORD = 5,
  };

  using StringSet = std::set<BRSearchUtil::String>;

  // reserved is kept and never read.
  CQXSearchBoxQuery(const BRSearchUtil::String& userQuery, const BRSearchUtil::String& searchField,
                    CQXTokenizerConfig::Language queryLocale, int reserved, bool lowerCaseTerms,
                    bool lowerCasePhrases, bool caseInsensitiveFields);
  // Copies everything but the scoring clauses.
  CQXSearchBoxQuery(const CQXSearchBoxQuery& other);
  // Like the copy, over the tokens [first, last) of other only.
  CQXSearchBoxQuery(const CQXSearchBoxQuery& other, size_t first, size_t last);
  ~CQXSearchBoxQuery() override;

  BRSearchUtil::String getUserQuery() override { return userQuery; }
  // Throws EQXSyntaxException for a syntax error of the text, for an empty
  // statement ("Empty query") and for a mode or strategy out of range.
  BRSearchUtil::String getMainStatement() override;

  void setParseMode(ParseMode mode) { parseMode = mode; }
  ParseMode getParseMode() const { return parseMode; }
  void setDefaultNearSpacing(int spacing) { defaultNearSpacing = spacing; }

  // Gives a field its aliases, replacing those it had; a bag of words that
  // puts one of them before a colon is read with operator syntax from then on.
  // Refuses a field name that is not a single safe word
  // (EQXIllegalArgumentException) and then changes nothing.
  void setFieldAliases(const BRSearchUtil::String& field, const StringSet& aliases);
  // The field's aliases; a field without any gets an empty set.
  const StringSet& getFieldAliases(const BRSearchUtil::String& field);
  // Terms under these aliases must match the field's exact value. Each alias
  // must belong to a field, else EQXIllegalArgumentException and no change.
  void setExactMatchAliases(const StringSet& aliases);
  const StringSet& getExactMatchAliases() const { return fields->exactMatchAliases; }
  const StringSet& getSearchableFields() const { return fields->searchableFields; }
  // Forgets every field and alias; the classification of the text stays.
  void clearSearchableFields();

 protected:
  // The alias tables. Copies of a query share them until one of them
  // changes its own, so that cutting a long text into many segments stays
  // linear.
  struct FieldTables {
    StringSet searchableFields;
    std::map<BRSearchUtil::String, BRSearchUtil::String> aliasToField;
    std::map<BRSearchUtil::String, StringSet> fieldToAliases;
    StringSet exactMatchAliases;
    StringSet queryFieldNames;
  };

  const std::vector<CQXQueryToken>& getTokens() const { return tokens; }
  bool getHasFieldColon() const { return hasFieldColon; }
  bool getNamesSearchableField() const { return namesSearchableField; }
  bool getCaseInsensitiveFields() const { return caseInsensitiveFields; }
  const FieldTables& getFieldTables() const { return *fields; }
  void setBagOfWordsStrategy(BagOfWordsStrategy strategy) { bagOfWordsStrategy = strategy; }
  // The name of a field written before a colon, as the alias tables see it.
  BRSearchUtil::String fieldNameOf(const CQXQueryToken& token) const;

  // Reads one term from position on, leaving position after it; the stems
  // of its word come from stems. Throws EQXSyntaxException for a midstring
  // wildcard around fewer than three characters.
  void parseTerm(size_t& position, CQXQueryTermOrPhrase& term, StemSource& stems);

 private:
  // The fallback query sets the strategy of its own bag-of-words copies.
  friend class CQXFallbackQuery;
  class OperatorStatement;

  void classifyTokens();
  void classifyToken(size_t index, bool& inQuotes, bool& inBrackets, bool& operatorSeen,
                     bool& prefixSeen);
  void classifySign(size_t index, CQXLocalizedQuery::QueryOperator sign, bool& prefixSeen);
  void classifyStar(size_t index);
  void classifyColon(size_t index);
  void markWordGroups();

  void readQuotedPhrase(size_t& position, CQXQueryTermOrPhrase& term) const;
  void readWordToken(size_t& position, CQXQueryTermOrPhrase& term, StemSource& stems,
                     bool& leadingStar, BRSearchUtil::String& lastWord);
  void readLiteralAfterKeyword(size_t& position, CQXQueryTermOrPhrase& term) const;

  BRSearchUtil::String buildPrefixStatement();
  BRSearchUtil::String buildOperatorStatement();
  BRSearchUtil::String buildBagOfWordsStatement();
  BRSearchUtil::String buildOnePhrase() const;

  // A field name or alias as the alias tables hold it.
  BRSearchUtil::String tableName(const BRSearchUtil::String& name) const;
  bool fieldsEnabled() const;
  bool startsFieldName(size_t position) const;
  CQXQueryTermOrPhrase newTerm() const;
  // Skips a field alias and its colon at position, when there is one, and
  // answers the field that the term at position is written for.
  BRSearchUtil::String takeField(size_t& position, CQXQueryTermOrPhrase& term) const;
  FieldTables& editFields();

  BRSearchUtil::String searchField;
  BRSearchUtil::String userQuery;
  std::vector<CQXQueryToken> tokens;
  bool mergeAdjacentWords = true;
  bool addStems = true;
  bool lowerCaseTerms;
  bool lowerCasePhrases;
  bool caseInsensitiveFields;
  ParseMode parseMode = BAG_OF_WORDS;
  BagOfWordsStrategy bagOfWordsStrategy = ALL_WORDS;
  int defaultNearSpacing = 25;
  int sentenceSpacing = 10;
  int paragraphSpacing = 50;
  const CQXLocalizedQuery* localizedQuery;
  int reserved;
  bool hasFieldColon = false;
  bool namesSearchableField = false;
  std::shared_ptr<FieldTables> fields;
};

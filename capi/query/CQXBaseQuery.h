#pragma once

#include <memory>
#include <vector>

#include "capi/query/CQXQueryToken.h"
#include "capi/query/CQXScoring.h"
#include "capi/query/IQXQuery.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "searchutil/base/String.h"

// What every query class shares: language, weight, scoring clauses and the
// modifier flags, and the writing of the complete query text around the
// statement that each class supplies (getMainStatement).
//
// The query owns its scoring clauses. Composite queries own their sub-queries
// while ownsSubqueries is true; releaseSubqueries turns that off for good.
// One thread builds a query; getQueryString changes nothing.
//
// The tokenizer helpers pass on EQXTokenizerException; addScoringMethod with
// a field name refuses an unsafe name with EQXIllegalArgumentException.
class CQXBaseQuery : public virtual IQXQuery {
 public:
  // The query modifiers; a query keeps them as bits 1 << type of its flags.
  enum QXModifiedQueryType : int { SPELLCORRECT = 0, NORM = 1, RELATED = 2 };
  // The flag bits themselves.
  static constexpr unsigned SPELLCORRECT_FLAG = 1u << SPELLCORRECT;
  static constexpr unsigned NORM_FLAG = 1u << NORM;
  static constexpr unsigned RELATED_FLAG = 1u << RELATED;

  ~CQXBaseQuery() override;
  CQXBaseQuery& operator=(const CQXBaseQuery&) = delete;

  BRSearchUtil::String getQueryString() override;
  void setWeight(float newWeight) override { weight = newWeight; }
  void addScoringMethod(const BRSearchUtil::String& field, float weight, float defaultScore,
                        bool multiplied) override;
  void addScoringMethod(const BRSearchUtil::String& field, float weight,
                        float defaultScore) override;
  void addScoringMethod(const BRSearchUtil::String& field, float weight) override;
  void addScoringMethod(const BRSearchUtil::String& field) override;
  void addScoringMethod(QXScoringMethod method, float weight, bool multiplied) override;
  void addScoringMethod(QXScoringMethod method, float weight) override;
  void addScoringMethod(QXScoringMethod method) override;
  void clearScoringMethods() override { scoring.clear(); }

  // Composite queries pass the call on to their sub-queries.
  virtual void setFlag(QXModifiedQueryType type, bool on);
  virtual void releaseSubqueries() { ownsSubqueries = false; }
  // The query's own statement, without weight and scoring.
  virtual BRSearchUtil::String getMainStatement() = 0;

  CQXTokenizerConfig::Language getLanguage() const { return language; }
  CQXTokenizerConfig::Encoding getEncoding() const { return encoding; }
  float getWeight() const { return weight; }
  unsigned getFlags() const { return flags; }
  bool hasFlag(QXModifiedQueryType type) const { return (flags & (1u << type)) != 0; }
  bool getOwnsSubqueries() const { return ownsSubqueries; }

  // Writes the name of a modifier ("SPELLCORRECT", "NORM", "RELATED"); null
  // for other values.
  static const char* getModifierName(QXModifiedQueryType type);

 protected:
  explicit CQXBaseQuery(CQXTokenizerConfig::Language language);
  // Language, encoding, weight and flags; no scoring clauses, and the copy
  // owns its sub-queries.
  CQXBaseQuery(const CQXBaseQuery& other);

  // Appends the tokens of the user's text, in the query's language; a blank
  // text has none, also when its language is left to detection.
  void tokenize(const BRSearchUtil::String& userTerms, std::vector<CQXQueryToken>& tokens);
  // The token-stream text of a value (tokens separated by blanks, the three
  // XML characters as entities), in the query's language.
  BRSearchUtil::String getTokenText(const BRSearchUtil::String& value);
  // Replaces stems with the stem forms of one word and answers their number;
  // a query whose language is unknown has none.
  unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems);

  // The same for many words through one tokenizer set-up, made on the first
  // word that needs it. A local of one call on one thread; the query must
  // outlive it.
  class StemSource {
   public:
    explicit StemSource(const CQXBaseQuery& query);
    ~StemSource();
    StemSource(const StemSource&) = delete;
    StemSource& operator=(const StemSource&) = delete;
    unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems);

   private:
    struct SetUp;
    const CQXBaseQuery& query;
    std::unique_ptr<SetUp> setUp;
  };

 private:
  void appendScoring(std::unique_ptr<CQXScoring> clause);

  CQXTokenizerConfig::Language language;
  CQXTokenizerConfig::Encoding encoding = CQXTokenizerConfig::UTF_8;
  std::vector<std::unique_ptr<CQXScoring>> scoring;
  float weight = 1.0f;
  unsigned flags = 0;
  bool ownsSubqueries = true;
};

#pragma once

#include "capi/query/IQXQuery.h"
#include "searchutil/base/String.h"

// A scoring clause that a query writes behind its statement. The query owns
// its clauses. Each clause's text starts with a blank.
class CQXScoring {
 public:
  CQXScoring(float weight, bool multiplied) : weight(weight), multiplied(multiplied) {}
  virtual ~CQXScoring() = default;

  virtual BRSearchUtil::String getScoringString() const = 0;

 protected:
  float weight;
  bool multiplied;
};

// " METRIC name [weight]", with " ALL" for the idf metrics; nothing for a
// method without a name.
class CQXTermScoring : public CQXScoring {
 public:
  CQXTermScoring(IQXQuery::QXScoringMethod method, float weight, bool multiplied)
      : CQXScoring(weight, multiplied), method(method) {}

  BRSearchUtil::String getScoringString() const override;
  // The name written for a method; empty for 0 and unknown values.
  static const char* getMethodName(IQXQuery::QXScoringMethod method);

 private:
  IQXQuery::QXScoringMethod method;
};

// " RANK field [weight]", with " DEFAULT score" when the default is not 0.
// The caller checks the field name.
class CQXRankScoring : public CQXScoring {
 public:
  CQXRankScoring(const BRSearchUtil::String& field, float weight, float defaultScore,
                 bool multiplied)
      : CQXScoring(weight, multiplied), field(field), defaultScore(defaultScore) {}

  BRSearchUtil::String getScoringString() const override;

 private:
  BRSearchUtil::String field;
  float defaultScore;
};

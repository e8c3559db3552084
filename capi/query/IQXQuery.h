#pragma once

#include <memory>

#include "searchutil/base/String.h"

// A query that writes itself as the server's query text. Every query class
// derives (virtually, so that a query with a second interface such as
// IQXProfileQuery still is one IQXQuery) from this interface.
//
// A query is built and configured by one thread and may then be read by
// others; getQueryString changes nothing. Methods that take a name for the
// command (a rank field) refuse an unsafe one with EQXIllegalArgumentException
// and then change nothing; getQueryString passes on what the query's own
// statement throws (EQXSyntaxException from a parsed query).
class IQXQuery {
 public:
  // The metric of a term scoring clause.
  enum QXScoringMethod : int {
    NO_SCORING = 0,
    BOOL_SCORING = 1,
    TF_SCORING = 2,
    LOGTF_SCORING = 3,
    FLAT_SCORING = 4,
    BM25_SCORING = 5,
    IDF_SCORING = 6,
    TFIDF_SCORING = 7,
    LOGTFIDF_SCORING = 8,
  };

  virtual ~IQXQuery() = default;

  // The main statement with weight and scoring clauses; empty when the
  // statement is empty.
  virtual BRSearchUtil::String getQueryString() = 0;
  virtual void setWeight(float weight) = 0;
  // Rank scoring by a numeric field.
  virtual void addScoringMethod(const BRSearchUtil::String& field, float weight, float defaultScore,
                                bool multiplied) = 0;
  virtual void addScoringMethod(const BRSearchUtil::String& field, float weight,
                                float defaultScore) = 0;
  virtual void addScoringMethod(const BRSearchUtil::String& field, float weight) = 0;
  virtual void addScoringMethod(const BRSearchUtil::String& field) = 0;
  // Term scoring by a metric.
  virtual void addScoringMethod(QXScoringMethod method, float weight, bool multiplied) = 0;
  virtual void addScoringMethod(QXScoringMethod method, float weight) = 0;
  virtual void addScoringMethod(QXScoringMethod method) = 0;
  virtual void clearScoringMethods() = 0;

  // Adds a sub-query to a composite query. A query that takes no clauses
  // ignores the pointer, and destroys a query handed over.
  virtual void addClause(IQXQuery* query) { (void)query; }
  virtual void addClause(std::unique_ptr<IQXQuery> query) { query.reset(); }
  // A readable form of what the user asked; empty unless a class says more.
  virtual BRSearchUtil::String getUserQuery() { return BRSearchUtil::String(); }
};

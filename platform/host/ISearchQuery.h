#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A query of the search client, owned by whoever holds it. Composite queries and
// requests that use a query keep it alive while they need it. Used from one
// thread at a time; bad arguments throw XPIllegalArgumentException, null texts
// XPNullPointerException.
class ISearchQuery : public virtual IDisposable {
 public:
  // The query as the text that is sent to the server.
  virtual String GetQueryString() = 0;
  // Sets the weight of the query within a composite.
  virtual void SetWeight(float weight) = 0;
  // Adds a built-in scoring method (0 to 8).
  virtual void AddScoringMethod(int scoringMethod) = 0;
  // Adds a built-in scoring method (0 to 8) with a weight.
  virtual void AddScoringMethod(int scoringMethod, float weight) = 0;
  // Adds a built-in scoring method (0 to 8) with a weight, multiplied into the score or added.
  virtual void AddScoringMethod(int scoringMethod, float weight, bool multiplied) = 0;
  // Adds scoring by the value of a numeric field.
  virtual void AddScoringMethod(const String& field) = 0;
  // Adds scoring by a numeric field with a weight.
  virtual void AddScoringMethod(const String& field, float weight) = 0;
  // Adds scoring by a numeric field with a weight and the score of documents without it.
  virtual void AddScoringMethod(const String& field, float weight, float defaultScore) = 0;
  // Adds scoring by a numeric field, multiplied into the score or added.
  virtual void AddScoringMethod(const String& field, float weight, float defaultScore,
                                bool multiplied) = 0;
  // Replaces every scoring method by one built-in method (0 to 8).
  virtual void SetScoringMethod(int scoringMethod) = 0;
  // Replaces every scoring method by ordering on a numeric field.
  virtual void SetOrderBy(const String& field, bool ascending) = 0;
  // Replaces every scoring method by ordering on a numeric field, with the score
  // of documents that lack it.
  virtual void SetOrderBy(const String& field, bool ascending, float defaultScore) = 0;
};

}  // namespace com::brindle::basalt::search

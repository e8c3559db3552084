#pragma once

#include <vector>

#include "platform/host/ISearchQuery.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A query parsed from what a user typed into a search box, in the operator
// words of its language. A text that cannot be parsed throws
// DelveSyntaxException.
class ISearchSearchBoxQuery : public virtual ISearchQuery {
 public:
  // Sets how the text is parsed.
  virtual void SetParseMode(int parseMode) = 0;
  // How the text is parsed.
  virtual int GetParseMode() = 0;
  // Forgets every field that the user may name in the text.
  virtual void ClearSearchableFields() = 0;
  // The fields that the user may name in the text, in ascending order.
  virtual std::vector<String> GetSearchableFields() = 0;
  // Sets the aliases under which the user may name `field`; duplicates collapse.
  virtual void SetFieldAliases(const String& field, const std::vector<String>& aliases) = 0;
  // The aliases of `field`, in ascending order.
  virtual std::vector<String> GetFieldAliases(const String& field) = 0;
  // Sets the field aliases that ask for an exact match; duplicates collapse.
  virtual void SetExactMatchAliases(const std::vector<String>& aliases) = 0;
  // The field aliases that ask for an exact match, in ascending order.
  virtual std::vector<String> GetExactMatchAliases() = 0;
  // Sets the spacing of a NEAR without a number; a negative value is ignored.
  virtual void SetDefaultNearSpacing(int defaultNearSpacing) = 0;
};

}  // namespace com::brindle::basalt::search

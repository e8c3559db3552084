#pragma once

#include "platform/host/ISearchMappingDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A mapping of an input to related words that may be suggested with it.
class ISearchRelatedDoc : public virtual ISearchMappingDoc {
 public:
  // Adds a related word.
  virtual void AddRelatedTarget(const String& target) = 0;
  // Adds a related word, with a weight.
  virtual void AddRelatedTarget(const String& target, float weight) = 0;
};

}  // namespace com::brindle::basalt::search

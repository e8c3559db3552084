#pragma once

#include "platform/host/ISearchMappingDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A mapping of an input to the words that it also stands for.
class ISearchAliasDoc : public virtual ISearchMappingDoc {
 public:
  // Adds a word that the input stands for.
  virtual void AddAliasTarget(const String& target) = 0;
  // Adds a word that the input stands for, with a weight.
  virtual void AddAliasTarget(const String& target, float weight) = 0;
};

}  // namespace com::brindle::basalt::search

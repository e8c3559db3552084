#pragma once

#include "platform/host/ISearchMappingDoc.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A mapping of an input to documents that are shown first for it.
class ISearchBestBetDoc : public virtual ISearchMappingDoc {
 public:
  // Adds a document, by id and type, with a weight.
  virtual void AddBestBetTarget(const String& id, const String& type, float weight) = 0;
};

}  // namespace com::brindle::basalt::search

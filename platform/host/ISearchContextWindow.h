#pragma once

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The text of one keyword-in-context passage with its highlighting, and whether
// it holds a whole phrase of the query. A plain value.
class ISearchContextWindow {
 public:
  virtual ~ISearchContextWindow() = default;

  // The passage's text, highlighted.
  virtual String GetContextString() = 0;
  // True when the passage holds a phrase of the query.
  virtual bool ContainsPhrase() = 0;
};

}  // namespace com::brindle::basalt::search

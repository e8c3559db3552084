#pragma once

#include <vector>

#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// A word of the query that the server would spell otherwise, with its
// suggestions. A view into its query response.
class ISearchSpellingCorrection : public virtual IDisposable {
 public:
  // The word as the query spelled it.
  virtual String GetOriginalToken() = 0;
  // The suggested spellings.
  virtual std::vector<String> GetCorrectedTokens() = 0;
  // How often each suggestion occurs, in the order of GetCorrectedTokens().
  virtual std::vector<int> GetCorrectionFrequencies() = 0;
};

}  // namespace com::brindle::basalt::search

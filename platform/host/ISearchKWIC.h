#pragma once

#include <vector>

#include "platform/host/ISearchContextWindow.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// One keyword-in-context passage of a returned document. A view into its query
// response: it is valid while the response is.
class ISearchKWIC : public virtual IDisposable {
 public:
  // Sets the texts put before and after each matching word.
  virtual void SetHighlightTags(const String& startTag, const String& endTag) = 0;
  // The matching words of the passage, in order.
  virtual std::vector<String> GetTokens() = 0;
  // The passage's plain text.
  virtual String GetContext() = 0;
  // The passage's highlighted text.
  virtual std::shared_ptr<ISearchContextWindow> GetContextWindow() = 0;
  // The field the passage comes from.
  virtual String GetField() = 0;
};

}  // namespace com::brindle::basalt::search

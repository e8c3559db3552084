#pragma once

#include "platform/host/ISearchKWIC.h"
#include "platform/host/SearchTypes.h"

namespace com::brindle::basalt::search {

// The keyword-in-context passages of one returned document. A view into its
// query response: it and the enumerators it hands out are valid while the
// response is.
class ISearchKWICSet : public virtual IDisposable {
 public:
  // The passages of one field.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchKWIC>>> GetKWICsForField(
      const String& field) = 0;
  // The passages that hold one word.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchKWIC>>> GetKWICsForToken(
      const String& token) = 0;
  // Every passage.
  virtual std::shared_ptr<IXPEnumerator<std::shared_ptr<ISearchKWIC>>> GetKWICs() = 0;
  // The fields with passages, in ascending order.
  virtual std::shared_ptr<IXPEnumerator<String>> GetMatchingFields() = 0;
  // The matching words, in ascending order.
  virtual std::shared_ptr<IXPEnumerator<String>> GetMatchingTokens() = 0;
  // The whole text of a field of `doc`, with the matching words between the tags.
  virtual String HighlightFieldInDoc(const std::shared_ptr<ISearchDoc>& doc, const String& field,
                                     const String& highlightStartTag,
                                     const String& highlightEndTag) = 0;
};

}  // namespace com::brindle::basalt::search

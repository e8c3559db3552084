#pragma once

#include <span>
#include <string_view>

namespace doc2text {

// How the text of one kind of XML part is found, by the local names of its
// elements (prefixes differ between producers and between the transitional
// and strict flavours, local names do not).
struct MarkupRules {
  // Text is taken only inside these elements; empty: all text.
  std::span<const std::string_view> textElements;
  // The end of these elements ends a line.
  std::span<const std::string_view> lineElements;
  // These (empty) elements stand for a blank.
  std::span<const std::string_view> blankElements;
  // These subtrees are left out entirely (alternative renderings, deleted text).
  std::span<const std::string_view> skippedElements;
  // When set, only text inside this element counts (the body of a part
  // whose other sections carry no document text).
  std::string_view scope;
};

// The rules of the known parts.
const MarkupRules& wordprocessingRules();  // Office Open XML text and slides
const MarkupRules& openDocumentBodyRules();
const MarkupRules& openDocumentStylesRules();  // headers and footers only

}  // namespace doc2text

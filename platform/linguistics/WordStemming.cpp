/*
 * Produces the forms of one item at a time in a two-element array that each call overwrites.
 */
#include "platform/linguistics/WordStemming.h"

#include "platform/linguistics/CaseNormalization.h"
#include "platform/linguistics/DocumentAnalysis.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/Segment.h"

namespace lingkit {

WordStemming::WordStemming(const Configuration&, const DocumentAnalysis& analysis,
                           CaseNormalization& normalization)
    : analysis_(analysis), normalization_(normalization) {}

// The surface token is at index 0 with derivedFrom -1; a stem follows at index 1 with derivedFrom
// 0 and the same offsets. Numbers and other pieces give the surface token alone.
std::span<const Entry> WordStemming::entries(size_t item) {
  uint64_t start = analysis_.startOffset(item);
  uint64_t end = analysis_.endOffset(item);
  size_t count = 0;
  entries_[count++] = Entry{analysis_.text(item), start, end, -1};
  LanguageTools& tools = *analysis_.segment().tools;
  if (analysis_.kind(item) == PieceKind::word && tools.hasStemmer()) {
    std::u16string_view stem = tools.stem(normalization_.lower(item));
    if (!stem.empty()) entries_[count++] = Entry{stem, start, end, 0};
  }
  return std::span<const Entry>(entries_.data(), count);
}

}  // namespace lingkit

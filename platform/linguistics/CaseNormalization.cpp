/*
 * Lower-cases one item at a time with the segment's language tools, into a buffer that each call
 * reuses.
 */
#include "platform/linguistics/CaseNormalization.h"

#include "platform/linguistics/DocumentAnalysis.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/Segment.h"

namespace lingkit {

CaseNormalization::CaseNormalization(const Configuration&, const DocumentAnalysis& analysis)
    : analysis_(analysis) {}

std::u16string_view CaseNormalization::lower(size_t item) {
  // Full case mapping can change the length, so offsets may differ from the item's text.
  analysis_.segment().tools->lower(analysis_.text(item), lowered_);
  return lowered_;
}

}  // namespace lingkit

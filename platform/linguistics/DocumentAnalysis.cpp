/*
 * Views a segment's word pieces in place and groups them into at most one unit.
 */
#include "platform/linguistics/DocumentAnalysis.h"

#include "platform/linguistics/Segment.h"

namespace lingkit {

DocumentAnalysis::DocumentAnalysis(const Configuration&, const Segment& segment,
                                   const WordSegmentation& words)
    : segment_(segment), items_(words.pieces()), text_(&segment.text), offset_(segment.offset) {
  // A segment without pieces gets no unit.
  if (!items_.empty()) units_.push_back(Unit{0, items_.size()});
}

}  // namespace lingkit

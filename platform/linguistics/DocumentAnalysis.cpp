#include "platform/linguistics/DocumentAnalysis.h"

#include "platform/linguistics/Segment.h"

namespace lingkit {

DocumentAnalysis::DocumentAnalysis(const Configuration&, const Segment& segment,
                                   const WordSegmentation& words)
    : segment_(segment), items_(words.pieces()) {
  if (!items_.empty()) units_.push_back(Unit{0, items_.size()});
}

std::u16string_view DocumentAnalysis::text(size_t item) const noexcept {
  const Piece& piece = items_[item];
  return std::u16string_view(segment_.text).substr(piece.start, piece.end - piece.start);
}

uint64_t DocumentAnalysis::startOffset(size_t item) const noexcept {
  return segment_.offset + items_[item].start;
}

uint64_t DocumentAnalysis::endOffset(size_t item) const noexcept {
  return segment_.offset + items_[item].end;
}

}  // namespace lingkit

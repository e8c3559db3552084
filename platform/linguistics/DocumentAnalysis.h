#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linguistics/WordSegmentation.h"

namespace lingkit {

// A run of items that the analysis keeps together; this kit makes one unit of
// all the items of a segment.
struct Unit {
  size_t firstItem;
  size_t itemCount;
};

// The items (words, numbers and single marks) of one segment, grouped into
// units, with their text and their offsets in the whole document. Made per
// segment over its word segmentation; both must outlive it. One thread.
class DocumentAnalysis {
 public:
  DocumentAnalysis(const Configuration& configuration, const Segment& segment,
                   const WordSegmentation& words);

  const Segment& segment() const noexcept { return segment_; }
  std::span<const Unit> units() const noexcept { return units_; }
  size_t itemCount() const noexcept { return items_.size(); }

  std::u16string_view text(size_t item) const noexcept {
    return std::u16string_view(*text_).substr(items_[item].start,
                                              items_[item].end - items_[item].start);
  }
  PieceKind kind(size_t item) const noexcept { return items_[item].kind; }
  uint64_t startOffset(size_t item) const noexcept { return offset_ + items_[item].start; }
  uint64_t endOffset(size_t item) const noexcept { return offset_ + items_[item].end; }

 private:
  const Segment& segment_;
  const std::vector<Piece>& items_;
  const std::u16string* text_;
  uint64_t offset_;
  std::vector<Unit> units_;
};

}  // namespace lingkit

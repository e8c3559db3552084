#pragma once

#include <cstdint>
#include <vector>

namespace lingkit {

class Configuration;
struct Segment;

// What a piece of text between two word boundaries is.
enum class PieceKind : uint8_t { word, number, other };

// A piece of a segment's text between two word boundaries; white space is
// left out. Offsets are UTF-16 units into the segment's text.
struct Piece {
  uint32_t start;
  uint32_t end;
  PieceKind kind;
};

// The word boundaries of one segment, found by the word break rules of the
// segment's language. Made per segment; refers to the segment, which must
// outlive it. One thread. Fails with KitError assertionFailure for a segment
// that no identifier filled.
class WordSegmentation {
 public:
  WordSegmentation(const Configuration& configuration, const Segment& segment);

  const Segment& segment() const noexcept { return segment_; }
  const std::vector<Piece>& pieces() const noexcept { return pieces_; }

 private:
  const Segment& segment_;
  std::vector<Piece> pieces_;
};

}  // namespace lingkit

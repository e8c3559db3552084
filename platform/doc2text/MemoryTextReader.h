#pragma once

#include <string>

#include "platform/doc2text/DocumentReader.h"

namespace doc2text {

// UTF-8 text already held in memory (the output of a converter program),
// handed out in pieces.
class MemoryTextReader : public DocumentReader {
 public:
  explicit MemoryTextReader(std::string text) : text_(std::move(text)) {}

  bool next(std::string& out) override {
    if (offset_ >= text_.size()) return false;
    size_t count = std::min(kPieceSize, text_.size() - offset_);
    out.append(text_, offset_, count);
    offset_ += count;
    return true;
  }

 private:
  static constexpr size_t kPieceSize = 65536;
  std::string text_;
  size_t offset_ = 0;
};

}  // namespace doc2text

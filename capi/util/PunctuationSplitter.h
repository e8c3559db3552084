#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <vector>

// Cuts a word into pieces at punctuation: each punctuation code point (not a
// letter, digit or white space) is a piece of its own, and so is each run of
// other code points between them. The text is not copied and must stay in
// place until the last piece was taken.
class PunctuationSplitter {
 public:
  // Computes the pieces and rewinds to the first; true when there is more
  // than one.
  bool split(const UChar* text, int32_t length);
  // Replaces piece with the next piece; false when all were returned.
  bool next(icu::UnicodeString& piece);
  // Forgets the pieces that were not yet taken.
  void clear() { nextPiece = boundaries.empty() ? 0 : boundaries.size() - 1; }

 private:
  const UChar* text = nullptr;
  std::vector<int32_t> boundaries;
  size_t nextPiece = 0;
};

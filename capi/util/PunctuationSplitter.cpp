/*
 * Cuts a text into single punctuation marks and the runs between them: split records the
 * boundaries, next hands out the pieces.
 */
#include "capi/util/PunctuationSplitter.h"

#include <unicode/utf16.h>

#include "capi/util/CQXTokenizerConfig.h"

// "a,b" gives boundaries 0, 1, 2, 3 and true; "abc" gives 0, 3 and false, being one piece. Empty
// text leaves one boundary, so next ends at once.
bool PunctuationSplitter::split(const UChar* newText, int32_t length) {
  text = newText;
  boundaries.clear();
  nextPiece = 0;
  bool inRun = false;
  for (int32_t offset = 0; offset < length;) {
    const int32_t start = offset;
    UChar32 c;
    U16_NEXT(text, offset, length, c);
    if (CQXTokenizerConfig::isPunctuationCodePoint(c)) {
      boundaries.push_back(start);
      inRun = false;
    } else if (!inRun) {
      boundaries.push_back(start);
      inRun = true;
    }
  }
  boundaries.push_back(length);
  return boundaries.size() > 2;
}

bool PunctuationSplitter::next(icu::UnicodeString& piece) {
  if (nextPiece + 1 >= boundaries.size()) return false;
  const int32_t start = boundaries[nextPiece];
  const int32_t end = boundaries[nextPiece + 1];
  ++nextPiece;
  // A read-only alias: the text stays in place while its pieces are in use.
  piece.setTo(false, text + start, end - start);
  return true;
}

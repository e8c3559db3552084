/*
 * Walks the boundaries of the language's break iterator once, in the constructor, and keeps each
 * stretch that isn't white space, with its kind.
 */
#include "platform/linguistics/WordSegmentation.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/linguistics/KitError.h"
#include "platform/linguistics/LanguageTools.h"
#include "platform/linguistics/Segment.h"

namespace lingkit {
namespace {

// ICU's status values rise from none through number and letter to kana and ideographs, so the last
// two count as words as well.
PieceKind kindOf(int32_t ruleStatus) {
  if (ruleStatus >= UBRK_WORD_LETTER) return PieceKind::word;
  if (ruleStatus >= UBRK_WORD_NUMBER) return PieceKind::number;
  return PieceKind::other;
}

bool startsWithSpace(const std::u16string& text, int32_t start, int32_t end) {
  char16_t first = text[static_cast<size_t>(start)];
  if (first < 0x80) return first == u' ' || (first >= u'\t' && first <= u'\r');
  UChar32 c;
  int32_t i = start;
  U16_NEXT(text.data(), i, end, c);
  return u_isUWhiteSpace(c);
}

}  // namespace

WordSegmentation::WordSegmentation(const Configuration&, const Segment& segment)
    : segment_(segment) {
  if (segment.tools == nullptr)
    throw KitError(KitErrorCode::assertionFailure, "segment was not filled by the kit");
  const std::u16string& text = segment.text;
  icu::BreakIterator& words = segment.tools->breakWords(text);
  pieces_.reserve(text.size() / 4);
  int32_t start = words.first();
  for (int32_t end = words.next(); end != icu::BreakIterator::DONE;
       start = end, end = words.next()) {
    int32_t status = words.getRuleStatus();
    // Skipping a piece still moves start on: "ab 12" gives a word at 0 to 2 and a number at 3 to
    // 5, without the blank between.
    if (status < UBRK_WORD_NONE_LIMIT && startsWithSpace(text, start, end)) continue;
    pieces_.push_back(
        Piece{static_cast<uint32_t>(start), static_cast<uint32_t>(end), kindOf(status)});
  }
}

}  // namespace lingkit

#pragma once

#include <unicode/brkiter.h>
#include <unicode/ucnv.h>
#include <unicode/utext.h>

#include <memory>

#include "capi/util/CQXBasicTokenizer.h"

// The word tokenizer of the languages that ICU handles: converts the source's
// bytes to UTF-16 with a converter for the configured encoding, finds words
// with ICU word breaking for the configured locale, skips white space and
// splits words at punctuation. It offers no variants and no stems.
//
// Text is read in 8192-byte pieces into a fixed buffer of 8192 units, so any
// size of input takes bounded memory. Each buffer is filled completely before
// it is segmented, and only text up to the last white space goes to the break
// iterator (the rest waits for the next fill), so the tokens do not depend on
// how the source cuts its reads. A word longer than the buffer comes out in
// buffer-sized pieces. A byte-order mark at the very start is dropped.
//
// Construction and every call throw EQXTokenizerException with ICU's error
// name; exceptions of the source pass through. One thread per object.
class CQXIcuBasicTokenizer : public CQXBasicTokenizer {
 public:
  static constexpr int32_t WORK_UNITS = 8192;
  static constexpr unsigned BYTE_BUFFER_SIZE = 8192;

  CQXIcuBasicTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source);
  ~CQXIcuBasicTokenizer() override;

  // Restarts conversion and signature detection; the caller resets the source.
  void reset() override;
  bool nextToken(icu::UnicodeString& token, bool& spaceBefore) override;
  bool nextVariant(icu::UnicodeString&) override { return false; }
  unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems) override;

 private:
  struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
  };
  struct TextClose {
    void operator()(UText* text) const { utext_close(text); }
  };

  void openConverter();
  void restart();
  void createBreakIterator();
  bool refillWorkBuffer();
  void readBytes();
  void matchSignature();
  void convertBytes();
  void dropByteOrderMark();
  void chooseLimit();
  void segmentWorkBuffer();

  std::unique_ptr<UConverter, ConverterClose> converter;
  std::unique_ptr<icu::BreakIterator> breakIterator;
  std::unique_ptr<UText, TextClose> text;
  // The next segment starts at position; the break iterator sees [0, limit).
  int32_t position = 0;
  int32_t limit = 0;
  // The text after limit is still unknown and no white space gave a safe cut,
  // so the segment that reaches limit is carried into the next fill.
  bool holdLastSegment = false;
  bool firstFill = true;
  bool signaturePending = true;
  bool sourceEnded = false;
  bool drained = false;
  std::unique_ptr<UChar[]> work;
  int32_t fill = 0;
  std::unique_ptr<char[]> bytes;
  unsigned byteRead = 0;
  unsigned byteEnd = 0;
};

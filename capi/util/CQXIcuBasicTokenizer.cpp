#include "capi/util/CQXIcuBasicTokenizer.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstring>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"

namespace {

using Config = CQXTokenizerConfig;

struct ConverterName {
  Config::Encoding encoding;
  const char* name;
};
// Encodings whose table name is not what the converter is opened with.
constexpr ConverterName kConverterNames[] = {
    {Config::UTF_16, "utf16le"},
    {Config::UCS_2, "utf16le"},
    {Config::UCS_4, "utf32le"},
    {Config::UTF_32, "utf32le"},
};

const char* converterNameFor(Config::Encoding encoding) {
  for (const ConverterName& entry : kConverterNames) {
    if (entry.encoding == encoding) return entry.name;
  }
  return Config::getEncodingName(encoding);
}

bool isWideEncoding(Config::Encoding encoding) {
  for (const ConverterName& entry : kConverterNames) {
    if (entry.encoding == encoding) return true;
  }
  return false;
}

// White space at which the break iterator's text may end without changing the
// boundaries before it: no word rule reaches across these characters.
bool isSafeCut(UChar unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

[[noreturn]] void fail(const char* context, UErrorCode status) {
  throw EQXTokenizerException(BRSearchUtil::String(context) + u_errorName(status));
}

}  // namespace

CQXIcuBasicTokenizer::CQXIcuBasicTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source)
    : CQXBasicTokenizer(config, source),
      work(new UChar[WORK_UNITS]),
      bytes(new char[BYTE_BUFFER_SIZE]) {
  try {
    openConverter();
    createBreakIterator();
    restart();
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return BRSearchUtil::String("CQXICUBasicTokenizer::ctor() using language ") +
             Config::getLanguageCode(config.getLanguage()) + " and encoding " +
             Config::getEncodingName(config.getEncoding());
    });
  } catch (const EQXTokenizerException& failure) {
    qxTrace(APIGlobals::TRACE_FAILURE, [&] {
      return BRSearchUtil::String("CQXICUBasicTokenizer::ctor() exception ") + failure.what();
    });
    throw;
  }
}

CQXIcuBasicTokenizer::~CQXIcuBasicTokenizer() = default;

void CQXIcuBasicTokenizer::openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  converter.reset(ucnv_open(converterNameFor(config->getEncoding()), &status));
  if (U_FAILURE(status))
    fail("IcuBasicTokenizer: Converter initialization failed with code ", status);
}

void CQXIcuBasicTokenizer::createBreakIterator() {
  UErrorCode status = U_ZERO_ERROR;
  breakIterator.reset(icu::BreakIterator::createWordInstance(config->getLocale(), status));
  if (U_SUCCESS(status)) text.reset(utext_openUChars(nullptr, work.get(), 0, &status));
  if (U_FAILURE(status) || !breakIterator) {
    fail("IcuBasicTokenizer: BreakIterator initialization failed with code ", status);
  }
}

void CQXIcuBasicTokenizer::reset() { restart(); }

void CQXIcuBasicTokenizer::restart() {
  ucnv_resetToUnicode(converter.get());
  tokenSplitter.clear();
  position = limit = fill = 0;
  byteRead = byteEnd = 0;
  holdLastSegment = false;
  firstFill = signaturePending = true;
  sourceEnded = drained = false;
  refillWorkBuffer();
}

bool CQXIcuBasicTokenizer::nextToken(icu::UnicodeString& token, bool& spaceBefore) {
  spaceBefore = false;
  if (tokenSplitter.next(token)) return true;
  for (;;) {
    if (position >= limit) {
      if (!refillWorkBuffer()) return false;
      continue;
    }
    const int32_t start = position;
    int32_t end = breakIterator->next();
    if (end == icu::BreakIterator::DONE || end > limit) end = limit;
    if (end == limit && holdLastSegment) {
      if (start > 0) {
        limit = start;  // segment it again together with the next fill
        continue;
      }
      // One word fills the whole buffer: hand it out as it stands, without
      // parting a surrogate pair.
      if (end > 1 && U16_IS_LEAD(work[end - 1])) --end;
      limit = end;
    }
    position = end;
    UChar32 first;
    int32_t offset = start;
    U16_NEXT(work.get(), offset, end, first);
    if (u_isUWhiteSpace(first)) {
      spaceBefore = true;
      continue;
    }
    tokenSplitter.split(work.get() + start, end - start);
    tokenSplitter.next(token);
    return true;
  }
}

unsigned CQXIcuBasicTokenizer::getStems(const BRSearchUtil::String&, BRSearchUtil::String& stems) {
  stems = "";
  return 0;
}

// Moves the unread units to the front and fills the buffer up completely (or
// to the end of the input); false when no text is left.
bool CQXIcuBasicTokenizer::refillWorkBuffer() {
  const int32_t carry = fill - position;
  if (carry > 0 && position > 0)
    std::memmove(work.get(), work.get() + position, carry * sizeof(UChar));
  fill = carry;
  position = limit = 0;
  tokenSplitter.clear();
  while (fill < WORK_UNITS && !drained) {
    if (byteRead == byteEnd && !sourceEnded) readBytes();
    convertBytes();
  }
  if (firstFill) dropByteOrderMark();
  firstFill = false;
  if (fill == 0) return false;
  chooseLimit();
  segmentWorkBuffer();
  return true;
}

void CQXIcuBasicTokenizer::readBytes() {
  byteRead = byteEnd = 0;
  // The signature check wants the first four bytes, however the source cuts.
  const unsigned wanted = signaturePending ? 4 : 1;
  while (byteEnd < wanted) {
    const unsigned count = source->read(bytes.get() + byteEnd, BYTE_BUFFER_SIZE - byteEnd);
    if (count == 0) {
      sourceEnded = true;
      break;
    }
    byteEnd += count;
  }
  if (signaturePending) matchSignature();
}

void CQXIcuBasicTokenizer::matchSignature() {
  signaturePending = false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t signatureLength = 0;
  const char* signature = ucnv_detectUnicodeSignature(bytes.get(), static_cast<int32_t>(byteEnd),
                                                      &signatureLength, &status);
  if (U_FAILURE(status))
    fail("CQXIcuBasicTokenizer: failure detecting unicode signature: ", status);
  if (signature == nullptr || !isWideEncoding(config->getEncoding())) return;
  const char* current = ucnv_getName(converter.get(), &status);
  if (U_FAILURE(status)) fail("CQXIcuBasicTokenizer: unable to get name of converter: ", status);
  if (ucnv_compareNames(current, signature) == 0) return;
  converter.reset(ucnv_open(signature, &status));
  if (U_FAILURE(status))
    fail("CQXIcuBasicTokenizer: reinitializtion of converter failed: ", status);
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return BRSearchUtil::String("CQXICUBasicTokenizer::refillWorkBuffer() resetting encoding to ") +
           Config::getEncodingName(config->getEncoding()) + " to match BOM in input text";
  });
}

void CQXIcuBasicTokenizer::convertBytes() {
  UChar* target = work.get() + fill;
  const char* from = bytes.get() + byteRead;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_toUnicode(converter.get(), &target, work.get() + WORK_UNITS, &from, bytes.get() + byteEnd,
                 nullptr, sourceEnded, &status);
  byteRead = static_cast<unsigned>(from - bytes.get());
  fill = static_cast<int32_t>(target - work.get());
  if (status == U_BUFFER_OVERFLOW_ERROR) return;
  if (U_FAILURE(status)) fail("CQXIcuBasicTokenizer: buffer refill failed with code ", status);
  if (sourceEnded) drained = true;
}

void CQXIcuBasicTokenizer::dropByteOrderMark() {
  if (fill == 0 || work[0] != 0xFEFF) return;
  --fill;
  std::memmove(work.get(), work.get() + 1, fill * sizeof(UChar));
}

void CQXIcuBasicTokenizer::chooseLimit() {
  holdLastSegment = false;
  limit = fill;
  if (drained) return;
  for (int32_t i = fill - 1; i > 0; --i) {
    if (isSafeCut(work[i])) {
      limit = i;
      return;
    }
  }
  holdLastSegment = true;
}

void CQXIcuBasicTokenizer::segmentWorkBuffer() {
  UErrorCode status = U_ZERO_ERROR;
  text.reset(utext_openUChars(text.release(), work.get(), limit, &status));
  breakIterator->setText(text.get(), status);
  if (U_FAILURE(status)) fail("CQXIcuBasicTokenizer: buffer refill failed with code ", status);
  breakIterator->first();
}

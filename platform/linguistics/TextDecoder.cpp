/*
 * Wraps an ICU converter that keeps the state of an unfinished character between calls, so pieces
 * of one stream must go through decode() in order, with reset() before an unrelated stream.
 */
#include "platform/linguistics/TextDecoder.h"

#include <unicode/ucnv.h>

#include "platform/linguistics/KitError.h"

namespace lingkit {

void TextDecoder::Closer::operator()(UConverter* converter) const { ucnv_close(converter); }

TextDecoder::TextDecoder(const std::string& charset) {
  UErrorCode status = U_ZERO_ERROR;
  converter_.reset(ucnv_open(charset.c_str(), &status));
  if (U_FAILURE(status) || !converter_)
    throw KitError(KitErrorCode::encodingNotSupported,
                   "cannot decode character set " + charset + ": " + u_errorName(status));
}

TextDecoder::~TextDecoder() = default;

void TextDecoder::reset() { ucnv_resetToUnicode(converter_.get()); }

void TextDecoder::decode(std::string_view bytes, bool last, std::u16string& out) {
  const char* source = bytes.data();
  const char* sourceEnd = source + bytes.size();
  for (;;) {
    size_t used = out.size();
    // Room is added on each pass: with 5 units in out and 10 bytes to decode, out grows to 31
    // units and is then trimmed to the end of the written text.
    out.resize(used + bytes.size() + 16);
    // Taken anew on each pass, because resize() may move the buffer.
    UChar* target = out.data() + used;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter_.get(), &target, out.data() + out.size(), &source, sourceEnd, nullptr,
                   last, &status);
    out.resize(static_cast<size_t>(target - out.data()));
    // source has moved past the bytes already consumed, so the next pass carries on from there.
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status))
      throw KitError(KitErrorCode::encodingConversionFailure,
                     std::string("decoding failed: ") + u_errorName(status));
    return;
  }
}

}  // namespace lingkit

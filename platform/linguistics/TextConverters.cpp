/*
 * Turns UTF-16 text into the bytes of a named encoding and such bytes back into UTF-16, with ICU
 * doing the work. Outgoing text goes from append(), which normalizes it only when a quick check
 * can't show that it is normal already, to encode(), which writes behind whatever the caller's
 * string holds. Incoming bytes pass through a decoder that is reset before each conversion. The
 * converter and the scratch string belong to the object and are reused from call to call.
 */
#include "platform/linguistics/TextConverters.h"

#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstring>
#include <memory>

#include "platform/linguistics/EncodingTable.h"
#include "platform/linguistics/KitError.h"
#include "platform/linguistics/TextDecoder.h"

namespace lingkit {
namespace {

// ICU owns the shared instance it returns, so the pointer must not be closed.
const UNormalizer2* normalizerOf(NormalizationForm form) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = form == NormalizationForm::nfkc ? unorm2_getNFKCInstance(&status)
                                                                   : unorm2_getNFCInstance(&status);
  if (U_FAILURE(status))
    throw KitError(KitErrorCode::resourceLoadFailure,
                   std::string("cannot load normalization data: ") + u_errorName(status));
  return normalizer;
}

// ORs all units together, so the result is below 0x80 only if every unit is; empty text counts as
// ASCII.
bool isAscii(std::u16string_view text) {
  char16_t any = 0;
  for (char16_t unit : text) any |= unit;
  return any < 0x80;
}

}  // namespace

void UnicodeToX::Closer::operator()(UConverter* converter) const { ucnv_close(converter); }

UnicodeToX::UnicodeToX(std::string_view encoding, NormalizationForm form)
    : target_(encoding == "utf_16"  ? Target::utf16
              : encoding == "utf_8" ? Target::utf8
                                    : Target::other),
      normalizer_(normalizerOf(form)) {
  if (target_ == Target::other) {
    std::string charset = EncodingTable::charsetOf(encoding);
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status))
      throw KitError(KitErrorCode::encodingNotSupported,
                     "cannot encode " + std::string(encoding) + ": " + u_errorName(status));
  }
  // Has to come after the converter is opened, because encode() uses it for the other encodings.
  encode(u" ", separator_);
}

UnicodeToX::~UnicodeToX() = default;

// If loading fails, the throw comes before the assignment and the former normalizer stays in use.
void UnicodeToX::setNormalization(NormalizationForm form) { normalizer_ = normalizerOf(form); }

void UnicodeToX::append(std::u16string_view text, std::string& out) {
  if (isAscii(text)) return encode(text, out);  // ASCII is normal in every form
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = static_cast<int32_t>(text.size());
  int32_t normalPrefix =
      unorm2_spanQuickCheckYes(normalizer_, std::to_address(text.begin()), length, &status);
  if (U_SUCCESS(status) && normalPrefix == length) return encode(text, out);
  // The prefix that passed the check is copied as it stands; only the rest goes through the
  // normalizer.
  normalized_.assign(text.substr(0, static_cast<size_t>(normalPrefix)));
  // The first try has room for three units per unit of text plus 16, so 46 for a text of 10. On
  // overflow ICU reports the length it needs, and the next try uses that.
  for (int32_t capacity = length * 3 + 16;;) {
    normalized_.resize(static_cast<size_t>(normalPrefix) + static_cast<size_t>(capacity));
    // ICU functions do nothing when status already holds a failure, so it is cleared before each
    // try.
    status = U_ZERO_ERROR;
    int32_t written =
        unorm2_normalize(normalizer_, text.data() + normalPrefix, length - normalPrefix,
                         normalized_.data() + normalPrefix, capacity, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      capacity = written;
      continue;
    }
    if (U_FAILURE(status)) return encode(text, out);  // unnormalizable text is written as it is
    normalized_.resize(static_cast<size_t>(normalPrefix) + static_cast<size_t>(written));
    return encode(normalized_, out);
  }
}

void UnicodeToX::encode(std::u16string_view text, std::string& out) {
  size_t used = out.size();
  if (target_ == Target::utf16) {
    out.resize(used + text.size() * 2);
    std::memcpy(out.data() + used, text.data(), text.size() * 2);
    return;
  }
  // Reserves four bytes per unit plus 8, so 20 bytes for 3 units; the last resize cuts this back
  // to what was written.
  out.resize(used + text.size() * 4 + 8);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  if (target_ == Target::utf8)
    u_strToUTF8WithSub(out.data() + used, static_cast<int32_t>(out.size() - used), &length,
                       text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  else
    length = ucnv_fromUChars(converter_.get(), out.data() + used,
                             static_cast<int32_t>(out.size() - used), text.data(),
                             static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw KitError(KitErrorCode::encodingConversionFailure,
                   std::string("encoding failed: ") + u_errorName(status));
  out.resize(used + static_cast<size_t>(length));
}

struct XToUnicode::Impl {
  explicit Impl(std::string_view encoding) : decoder(EncodingTable::charsetOf(encoding)) {}
  TextDecoder decoder;
};

XToUnicode::XToUnicode(std::string_view encoding) : impl_(std::make_unique<Impl>(encoding)) {}

XToUnicode::~XToUnicode() = default;

void XToUnicode::convert(std::string_view bytes, std::u16string& out) {
  out.clear();
  // Drops a half-read character that a conversion ended by an exception may have left in the
  // decoder.
  impl_->decoder.reset();
  impl_->decoder.decode(bytes, true, out);
}

}  // namespace lingkit

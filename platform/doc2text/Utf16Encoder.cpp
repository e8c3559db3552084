#include "platform/doc2text/Utf16Encoder.h"

#include <cstdint>

namespace doc2text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void putUnit(char16_t unit, std::string& out) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void putCharacter(char32_t c, std::string& out) {
  if (c < 0x10000) {
    putUnit(static_cast<char16_t>(c), out);
  } else {
    c -= 0x10000;
    putUnit(static_cast<char16_t>(0xD800 + (c >> 10)), out);
    putUnit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)), out);
  }
}

// The length of the sequence that starts with lead; 0 for a byte that
// cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one complete sequence; U+FFFD when it is malformed, overlong, a
// surrogate or beyond U+10FFFF.
char32_t decode(const unsigned char* bytes, size_t length) {
  static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t c = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (bytes[i] & 0x3F);
  }
  if (c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

void Utf16Encoder::encode(std::string_view text, std::string& out) {
  pending_.append(text);
  const auto* bytes = reinterpret_cast<const unsigned char*>(pending_.data());
  size_t size = pending_.size();
  size_t at = 0;
  while (at < size) {
    size_t length = sequenceLength(bytes[at]);
    if (length == 0) {
      putCharacter(kReplacement, out);
      ++at;
      continue;
    }
    if (at + length > size) {
      // Cut off, unless a byte already shows that it cannot continue.
      bool broken = false;
      for (size_t i = at + 1; i < size; ++i) broken |= (bytes[i] & 0xC0) != 0x80;
      if (!broken) break;
      putCharacter(kReplacement, out);
      ++at;
      continue;
    }
    char32_t c = decode(bytes + at, length);
    putCharacter(c, out);
    // A malformed sequence consumes only its lead byte, so that the next
    // character is not lost.
    at += c == kReplacement && length > 1 && (bytes[at + 1] & 0xC0) != 0x80 ? 1 : length;
  }
  pending_.erase(0, at);
}

void Utf16Encoder::finish(std::string& out) {
  if (!pending_.empty()) putCharacter(kReplacement, out);
  pending_.clear();
}

}  // namespace doc2text

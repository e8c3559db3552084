#include "capi/core/DocSetXML.h"

#include <cstdint>

#include "capi/base/EQXAPIException.h"
#include "searchutil/base/ErrorCode.h"

namespace docsetxml {

namespace {

bool isXMLCodePoint(uint32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Decodes one UTF-8 sequence at text[at]; answers its length, 0 when it is
// malformed or overlong.
unsigned decodeUtf8(const unsigned char* text, unsigned length, unsigned at, uint32_t& c) {
  const unsigned char lead = text[at];
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  static constexpr struct {
    unsigned char mask, value;
    unsigned length;
    uint32_t minimum;
  } kLeads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  for (const auto& form : kLeads) {
    if ((lead & form.mask) != form.value) continue;
    if (length - at < form.length) return 0;
    c = lead & static_cast<unsigned char>(~form.mask);
    for (unsigned i = 1; i < form.length; ++i) {
      if ((text[at + i] & 0xC0) != 0x80) return 0;
      c = (c << 6) | (text[at + i] & 0x3F);
    }
    return c < form.minimum ? 0 : form.length;
  }
  return 0;
}

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool isDigitOf(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

constexpr std::string_view kPredefinedEntities[] = {"lt", "gt", "amp", "quot", "apos"};

bool isCharacterReference(std::string_view body) {
  const bool hex = body.size() > 1 && body[1] == 'x';
  const size_t first = hex ? 2 : 1;
  if (body.size() <= first || body.size() - first > 8) return false;
  uint32_t code = 0;
  for (size_t i = first; i < body.size(); ++i) {
    if (!isDigitOf(body[i], hex)) return false;
    const char c = body[i];
    const uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    code = code * (hex ? 16 : 10) + digit;
  }
  return isXMLCodePoint(code);
}

// Whether the '&' at text[at] begins a reference that an XML reader accepts
// without a document type: one of the five predefined entities or a
// character reference to an allowed character.
bool startsReference(const char* text, unsigned length, unsigned at) {
  unsigned end = at + 1;
  while (end < length && end - at <= 12 && text[end] != ';') {
    if (!isNameByte(text[end]) && text[end] != '#') return false;
    ++end;
  }
  if (end >= length || text[end] != ';') return false;
  const std::string_view body(text + at + 1, end - at - 1);
  if (!body.empty() && body[0] == '#') return isCharacterReference(body);
  for (std::string_view entity : kPredefinedEntities) {
    if (body == entity) return true;
  }
  return false;
}

std::string_view entityFor(const char* text, unsigned length, unsigned at) {
  switch (text[at]) {
    case '<':
      return "&lt;";
    case '&':
      return startsReference(text, length, at) ? std::string_view() : "&amp;";
    case '>':
      return at >= 2 && text[at - 1] == ']' && text[at - 2] == ']' ? "&gt;" : std::string_view();
    default:
      return {};
  }
}

}  // namespace

void checkStream(BRSearchUtil::StreamInterface& stream, const char* context) {
  if (!stream.hasError()) return;
  const BRSearchUtil::ErrorCode code = stream.getError(nullptr);
  throw EQXIOException(BRSearchUtil::String(context) + BRSearchUtil::errorCodeName(code), code, 0);
}

void flushStream(BRSearchUtil::StreamInterface& stream) {
  stream.flush();
  checkStream(stream, "Unable to flush stream: ");
}

bool isXMLText(const BRSearchUtil::String& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text));
  const unsigned length = text.getLength();
  for (unsigned at = 0; at < length;) {
    uint32_t c = 0;
    const unsigned size = decodeUtf8(bytes, length, at, c);
    if (size == 0 || !isXMLCodePoint(c)) return false;
    at += size;
  }
  return true;
}

void writeContent(BRSearchUtil::StreamInterface& stream, const BRSearchUtil::String& text) {
  const char* bytes = text;
  const unsigned length = text.getLength();
  unsigned runStart = 0;
  for (unsigned i = 0; i < length; ++i) {
    if (bytes[i] != '<' && bytes[i] != '&' && bytes[i] != '>') continue;
    const std::string_view entity = entityFor(bytes, length, i);
    if (entity.empty()) continue;
    if (i > runStart) stream.write(bytes + runStart, i - runStart);
    put(stream, entity);
    runStart = i + 1;
  }
  if (length > runStart) stream.write(bytes + runStart, length - runStart);
}

}  // namespace docsetxml

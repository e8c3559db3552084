#include "capi/core/response/CQXResponseParser.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "searchutil/base/NumberText.h"

using BRSearchUtil::String;

namespace {

constexpr unsigned kTextReserve = 1024;

// Where the number of a value starts, as the C library's readers see it:
// after leading white space.
const char* skipSpace(const char* value) {
  while (BRSearchUtil::isSpace(*value)) ++value;
  return value;
}

// A signed decimal number in the manner of strtol on a 32-bit long: leading
// white space and a sign allowed, out-of-range values clamped. False when no
// digit was read.
bool readInt(const char* value, int& out) {
  const char* start = skipSpace(value);
  const bool negative = *start == '-';
  if (*start == '+' || *start == '-') ++start;
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(start, start + std::strlen(start), magnitude);
  if (end == start) return false;
  constexpr unsigned long long kMax = std::numeric_limits<int>::max();
  if (error == std::errc::result_out_of_range || magnitude > kMax + (negative ? 1 : 0)) {
    out = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  } else {
    long long signedValue = negative ? -static_cast<long long>(magnitude) : magnitude;
    out = static_cast<int>(signedValue);
  }
  return true;
}

// An unsigned 64-bit decimal number in the manner of strtoull: a minus sign
// negates modulo 2^64, out-of-range values give all bits set.
bool readUInt64(const char* value, std::uint64_t& out) {
  const char* start = skipSpace(value);
  const bool negative = *start == '-';
  if (*start == '+' || *start == '-') ++start;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(start, start + std::strlen(start), magnitude);
  if (end == start) return false;
  if (error == std::errc::result_out_of_range) {
    out = std::numeric_limits<std::uint64_t>::max();
  } else {
    out = negative ? std::uint64_t{0} - magnitude : magnitude;
  }
  return true;
}

// A floating-point number as strtod reads it in the C locale, narrowed to
// float, whatever locale the host process runs in.
bool readFloat(const char* value, float& out) {
  const char* end = value;
  const double number = BRSearchUtil::parseNumber(value, &end);
  if (end == value) return false;
  out = static_cast<float>(number);
  return true;
}

}  // namespace

CQXResponseParser::CQXResponseParser() { text.reserve(kTextReserve); }

void CQXResponseParser::reset() {
  XMLParser::reset();
  text = "";
  errorFlag = false;
  rejectedFlag = false;
}

// Inside an error report the text is kept across child elements, so that the
// stop at the first end tag still carries the report's own text.
void CQXResponseParser::startElement(const char* name, const char** /*attributes*/) {
  const bool withinReport = errorFlag;
  if (std::strcmp(name, "error") == 0 || std::strcmp(name, "warning") == 0) errorFlag = true;
  if (std::strcmp(name, "rejected") == 0) rejectedFlag = true;
  if (!withinReport) text = "";
}

// The white space that lays out the report is no part of its message.
void CQXResponseParser::endElement(const char* /*name*/) {
  if (!errorFlag) return;
  message = text.trimmed();
  abortParse(SERVER_ERROR);
}

void CQXResponseParser::characterData(const char* data, int length) {
  text.append(data, static_cast<unsigned>(length));
}

void CQXResponseParser::stopWith(const String& reason) {
  message = reason;
  abortParse(CONTENT_ERROR);
}

CQXResponseParser::Attributes CQXResponseParser::countAttributes(const char** attributes) {
  int count = 0;
  if (attributes != nullptr) {
    while (attributes[count] != nullptr) ++count;
  }
  return {attributes, count};
}

const char* CQXResponseParser::findAttribute(Attributes attributes, const char* name) {
  for (int i = 0; i + 1 < attributes.count; i += 2) {
    if (std::strcmp(attributes.list[i], name) == 0) return attributes.list[i + 1];
  }
  return nullptr;
}

String CQXResponseParser::getAttribute(const char* elementName, const char* name,
                                       Attributes attributes, bool required) {
  if (const char* value = findAttribute(attributes, name)) return String(value);
  if (required) stopWith(String(elementName) + " element missing " + name + " attribute.");
  return String();
}

int CQXResponseParser::getIntAttribute(const char* name, Attributes attributes, int errorValue) {
  const char* value = findAttribute(attributes, name);
  if (value == nullptr) return -1;
  int result = 0;
  if (readInt(value, result)) return result;
  stopWith(String("Unable to parse integer: ") + value);
  return errorValue;
}

std::uint64_t CQXResponseParser::getUInt64Attribute(const char* name, Attributes attributes,
                                                    std::uint64_t errorValue) {
  const char* value = findAttribute(attributes, name);
  if (value == nullptr) return std::numeric_limits<std::uint64_t>::max();
  std::uint64_t result = 0;
  if (readUInt64(value, result)) return result;
  stopWith(String("Unable to parse integer: ") + value);
  return errorValue;
}

float CQXResponseParser::getFloatAttribute(const char* name, Attributes attributes) {
  const char* value = findAttribute(attributes, name);
  if (value == nullptr) return 0.0f;
  float result = 0.0f;
  if (readFloat(value, result)) return result;
  stopWith(String("Unable to parse float: ") + value);
  return 0.0f;
}

int CQXResponseParser::getIntText(int defaultValue) {
  if (text.getLength() == 0) return defaultValue;
  int result = 0;
  if (readInt(text, result)) return result;
  stopWith(String("Unable to parse integer: ") + text);
  return defaultValue;
}

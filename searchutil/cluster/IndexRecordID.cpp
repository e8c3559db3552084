#include "searchutil/cluster/IndexRecordID.h"

#include <tuple>

#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

constexpr char kTag[4] = {'i', 'r', 'i', 'd'};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A field read as the C library's unsigned conversion reads it: leading white
// space, a sign, then the leading decimal digits; what follows them is
// ignored. A minus negates within the 64 bits of an unsigned long, so only -0
// stays in range. A field without digits, or a value of INVALID_VALUE or
// more, is no part of an id.
bool parsePart(const String& field, std::uint32_t& part) {
  const char* next = field;
  while (isSpace(*next)) ++next;
  const bool negative = *next == '-';
  if (*next == '+' || *next == '-') ++next;
  if (!isDigit(*next)) return false;
  std::uint64_t value = 0;
  for (; isDigit(*next); ++next) {
    value = value * 10 + static_cast<unsigned>(*next - '0');
    if (value >= IndexRecordID::INVALID_VALUE) return false;
  }
  if (negative && value != 0) return false;
  part = static_cast<std::uint32_t>(value);
  return true;
}

void appendPart(String& out, std::uint32_t part) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((part >> shift) & 0xFF);
}

bool readPart(const String& in, unsigned& position, std::uint32_t& part) {
  if (in.getLength() < 4 || position > in.getLength() - 4) return false;
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[position + i]);
  part = value;
  position += 4;
  return true;
}

}  // namespace

IndexRecordID::IndexRecordID(const String& text) : IndexRecordID(INVALID_RECORD_ID) {
  if (text.getLength() != 0 && !(text == "Invalid")) {
    Logger::log(0, "creating IndexRecordID from \"" + text + "\"", __FILE__, __LINE__,
                getComponentName(), nullptr);
    if (parse(text)) return;
  }
  Logger::log(0, "IndexRecordID::IndexRecordID(\"" + text + "\" created invalid id", __FILE__,
              __LINE__, getComponentName(), nullptr);
}

bool IndexRecordID::parse(const String& text) {
  std::uint32_t parts[3];
  FieldCursor fields(text, '_');
  for (std::uint32_t& part : parts) {
    if (fields.atEnd() || !parsePart(fields.getField(), part)) return false;
    fields.next();
  }
  *this = IndexRecordID(parts[0], parts[1], parts[2]);
  return true;
}

IndexRecordID::~IndexRecordID() = default;

bool IndexRecordID::operator==(const IndexRecordID& other) const {
  return checkpointID == other.checkpointID && queueSegmentID == other.queueSegmentID &&
         segmentOffset == other.segmentOffset;
}

bool IndexRecordID::operator<(const IndexRecordID& other) const {
  const bool invalid = *this == INVALID_RECORD_ID;
  const bool otherInvalid = other == INVALID_RECORD_ID;
  if (invalid || otherInvalid) return invalid && !otherInvalid;
  return std::tie(checkpointID, queueSegmentID, segmentOffset) <
         std::tie(other.checkpointID, other.queueSegmentID, other.segmentOffset);
}

String IndexRecordID::toString() const {
  if (checkpointID == INVALID_VALUE || queueSegmentID == INVALID_VALUE ||
      segmentOffset == INVALID_VALUE) {
    return "Invalid";
  }
  String text(static_cast<unsigned long>(checkpointID));
  text += '_';
  text += String(static_cast<unsigned long>(queueSegmentID));
  text += '_';
  text += String(static_cast<unsigned long>(segmentOffset));
  return text;
}

void IndexRecordID::serialize(String& out) const {
  out.append(kTag, sizeof kTag);
  appendPart(out, checkpointID);
  appendPart(out, queueSegmentID);
  appendPart(out, segmentOffset);
}

bool IndexRecordID::deserialize(const String& in, unsigned& position) {
  if (in.getLength() < sizeof kTag || position > in.getLength() - sizeof kTag) return false;
  for (unsigned i = 0; i < sizeof kTag; ++i) {
    if (in[position + i] != kTag[i]) return false;
  }
  unsigned at = position + sizeof kTag;
  if (!readPart(in, at, checkpointID) || !readPart(in, at, queueSegmentID) ||
      !readPart(in, at, segmentOffset)) {
    return false;
  }
  position = at;
  return true;
}

}  // namespace BRSearchUtil

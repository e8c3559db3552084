#include "capi/base/CommandValue.h"

#include <array>

#include "capi/base/EQXAPIException.h"

namespace {

using BRSearchUtil::String;

// What a byte is to the check, one class per byte.
enum ByteClass : unsigned char {
  PLAIN = 0,
  CONTROL = 1,        // 0x00-0x1F and 0x7F, other than the white-space ones
  SPACE_CONTROL = 2,  // tab, line feed, vertical tab, form feed, carriage return
  BLANK = 3,
  QUOTE = 4,
  PARENTHESIS = 5,
};

constexpr std::array<ByteClass, 256> makeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 0; c < 0x20; ++c) classes[c] = CONTROL;
  classes[0x7F] = CONTROL;
  for (int c = '\t'; c <= '\r'; ++c) classes[c] = SPACE_CONTROL;
  classes[' '] = BLANK;
  classes['"'] = QUOTE;
  classes['('] = PARENTHESIS;
  classes[')'] = PARENTHESIS;
  return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = makeByteClasses();

// Per kind and byte class: the reason for refusing, or null.
constexpr const char* kReasons[5][6] = {
    // PLAIN  CONTROL           SPACE_CONTROL     BLANK          QUOTE             PARENTHESIS
    {nullptr, "a control byte", "a control byte", "white space", "a double quote", "a parenthesis"},
    {nullptr, "a control byte", "a control byte", nullptr, nullptr, "a parenthesis"},
    {nullptr, "a control byte", "a control byte", nullptr, nullptr, nullptr},
    {nullptr, "a control byte", nullptr, nullptr, nullptr, nullptr},
    {nullptr, "a control byte", "a control byte", nullptr, "a double quote", nullptr},
};

const char* findReason(const String& value, CommandValue::Kind kind) {
  const char* text = value;
  for (unsigned i = 0; i < value.getLength(); ++i) {
    const char* reason = kReasons[kind][kByteClasses[static_cast<unsigned char>(text[i])]];
    if (reason) return reason;
  }
  return nullptr;
}

// The value as a message can show it: control bytes as \xNN.
String printable(const String& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  String out;
  const char* text = value;
  for (unsigned i = 0; i < value.getLength(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      const char escaped[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escaped, sizeof escaped);
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace

bool CommandValue::isAllowed(const String& value, Kind kind) {
  return findReason(value, kind) == nullptr;
}

void CommandValue::check(const String& value, Kind kind, const char* role) {
  const char* reason = findReason(value, kind);
  if (!reason) return;
  throw EQXIllegalArgumentException(String(role) + " <" + printable(value) +
                                    "> cannot be written into a command: it holds " + reason);
}

/*
 * Checks which values may be written into a command, depending on the place they are meant for.
 * One table drives both the yes-or-no question and the throwing check, so the two cannot drift
 * apart unnoticed. A second table fixes the exact wording of the refusals.
 */
#include "capi/base/CommandValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"

namespace {

using BRSearchUtil::String;
using Kind = CommandValue::Kind;

struct Case {
  std::string value;
  Kind kind;
  bool allowed;
};

// Each kind against the bytes that break a command, and the values that must
// keep passing unchanged.
const std::vector<Case>& cases() {
  // The kinds differ in what they let pass. WORD refuses white space, quotes and parentheses;
  // RESTRICT_TOKEN accepts blanks and quotes but no parentheses; RAW_TEXT accepts those too but no
  // line breaks; TEXT also takes line breaks and tabs. Other control bytes are refused wherever
  // the table tries them. Values with a NUL need an explicit length, or the literal would end
  // there.
  static const std::vector<Case> table = {
      {"title", CommandValue::WORD, true},
      {"", CommandValue::WORD, true},
      {"@fields", CommandValue::WORD, true},
      {"d\xC3\xA9j\xC3\xA0", CommandValue::WORD, true},  // UTF-8 is no control byte
      {"x OR not null", CommandValue::WORD, false},
      {"a\tb", CommandValue::WORD, false},
      {"a\"b", CommandValue::WORD, false},
      {"a(b", CommandValue::WORD, false},
      {"a)", CommandValue::WORD, false},
      {std::string("a\0b", 3), CommandValue::WORD, false},
      {"a\x7F", CommandValue::WORD, false},
      {"new york", CommandValue::RESTRICT_TOKEN, true},
      {"say \"hi\"", CommandValue::RESTRICT_TOKEN, true},
      {"x) OR (y", CommandValue::RESTRICT_TOKEN, false},
      {"a\nb", CommandValue::RESTRICT_TOKEN, false},
      {"a (b) \"c\"", CommandValue::RAW_TEXT, true},
      {"a\nb", CommandValue::RAW_TEXT, false},
      {"a\rb", CommandValue::RAW_TEXT, false},
      {"a\x01", CommandValue::RAW_TEXT, false},
      {"line one\nline two\tand\r\x0B\x0C", CommandValue::TEXT, true},
      {"x) OR (\"y", CommandValue::TEXT, true},
      {"a\x01", CommandValue::TEXT, false},
      {std::string("a\0", 2), CommandValue::TEXT, false},
      {"\x1B[31m", CommandValue::TEXT, false},
  };
  return table;
}

TEST(CommandValueTest, RefusesWhatBreaksTheCommandAndPassesTheRest) {
  for (const Case& c : cases()) {
    String value;
    // Assigned with its length, because a conversion from a C string would stop at the first NUL
    // and test a shorter value.
    value.assign(c.value.data(), static_cast<unsigned>(c.value.size()));
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << " value " << testing::PrintToString(c.value));
    EXPECT_EQ(CommandValue::isAllowed(value, c.kind), c.allowed);
    if (c.allowed) {
      EXPECT_NO_THROW(CommandValue::check(value, c.kind, "Value"));
    } else {
      EXPECT_THROW(CommandValue::check(value, c.kind, "Value"), EQXIllegalArgumentException);
    }
  }
}

TEST(CommandValueTest, MessageNamesRoleValueAndReason) {
  const struct {
    const char* value;
    Kind kind;
    const char* message;
  } messages[] = {
      {"x OR not null", CommandValue::WORD,
       "Document type <x OR not null> cannot be written into a command: it holds white space"},
      {"a\x01z", CommandValue::TEXT,
       "Document type <a\\x01z> cannot be written into a command: it holds a control byte"},
      {"t\"", CommandValue::WORD,
       "Document type <t\"> cannot be written into a command: it holds a double quote"},
      {"(x", CommandValue::RESTRICT_TOKEN,
       "Document type <(x> cannot be written into a command: it holds a parenthesis"},
  };
  // The role passed to check() opens the message. An unprintable byte is shown in escaped form, so
  // 0x01 appears as the four characters \x01.
  for (const auto& m : messages) {
    try {
      CommandValue::check(m.value, m.kind, "Document type");
      ADD_FAILURE() << "no exception for " << m.value;
    } catch (const EQXIllegalArgumentException& e) {
      EXPECT_STREQ(e.what(), m.message);
    }
  }
}

}  // namespace

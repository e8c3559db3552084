/*
 * Exercises the base response parser: which reports from a node fail a reply, what reset clears,
 * and how attributes and text become numbers. Replies go through judge, which parses each one in a
 * single final call and gathers the outcome. For numbers, DocParser calls the base helpers during
 * the parse and keeps what they return, so values and outcome can be checked together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capi/core/response/CQXResponseParser.h"

namespace {

using BRSearchUtil::String;

// Reads the attributes of every doc element with the base helpers.
class DocParser : public CQXResponseParser {
 public:
  void startElement(const char* name, const char** attributes) override {
    CQXResponseParser::startElement(name, attributes);
    if (std::string(name) != "doc") return;
    Attributes list = countAttributes(attributes);
    // The last argument makes the attribute required: a missing key stops the parse, while an
    // empty one is accepted.
    key = static_cast<const char*>(getAttribute(name, "key", list, true));
    // The last argument is returned for an unreadable value, not for an absent one: 'abc' gives -7
    // and an error, no count at all gives -1.
    count = getIntAttribute("count", list, -7);
    id = getUInt64Attribute("id", list, 99);
    score = getFloatAttribute("score", list);
  }
  void endElement(const char* name) override {
    CQXResponseParser::endElement(name);
    // Read at the end tag, when the text is complete. Empty text gives -5 without an error, but
    // text that is not a number is an error.
    if (std::string(name) == "n") number = getIntText(-5);
  }
  std::string key;
  int count = 0;
  std::uint64_t id = 0;
  float score = 0;
  int number = 0;
};

struct Judged {
  bool parsed;
  int code;
  std::string message;
  bool error;
  bool rejected;
};

Judged judge(CQXResponseParser& parser, const std::string& reply) {
  bool parsed = parser.parse(reply.data(), static_cast<int>(reply.size()), true) != 0;
  // The code is read only after a failed parse and set to 0 otherwise, so a 0 in the rows says
  // nothing about getErrorCode.
  return {parsed, parsed ? 0 : parser.getErrorCode(), static_cast<const char*>(parser.getMessage()),
          parser.hasError(), parser.wasRejected()};
}

TEST(ResponseParserTest, JudgesTheNodesOwnReports) {
  struct Case {
    const char* reply;
    Judged expected;
  };
  // Error and warning both fail the reply, whereas rejected sets a flag and lets the parse go on.
  // Case matters: Error with a capital is an ordinary element.
  const std::vector<Case> cases = {
      {"<r><doc/></r>", {true, 0, "", false, false}},
      {"<r><error>disk full</error></r>", {false, 23, "disk full", true, false}},
      {"<r><warning>disk full</warning></r>", {false, 23, "disk full", true, false}},
      // The text since the latest start tag, at the first end tag.
      {"<r><error>a<b/>c</error></r>", {false, 23, "a", true, false}},
      // without the white space around the report's text
      {"<r><error>\n  disk full\n  <detail/>\n</error></r>", {false, 23, "disk full", true, false}},
      {"<r><warning> \t low on disk\r\n</warning></r>", {false, 23, "low on disk", true, false}},
      {"<r><rejected>busy</rejected><more/></r>", {true, 0, "", false, true}},
      {"<r><Error>x</Error></r>", {true, 0, "", false, false}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.reply);
    CQXResponseParser parser;
    Judged got = judge(parser, row.reply);
    EXPECT_EQ(got.parsed, row.expected.parsed);
    EXPECT_EQ(got.code, row.expected.code);
    EXPECT_EQ(got.message, row.expected.message);
    EXPECT_EQ(got.error, row.expected.error);
    EXPECT_EQ(got.rejected, row.expected.rejected);
  }
}

TEST(ResponseParserTest, ResetClearsFlagsButKeepsTheMessage) {
  CQXResponseParser parser;
  judge(parser, "<r><rejected/><error>gone</error></r>");
  parser.reset();
  EXPECT_FALSE(parser.hasError());
  EXPECT_FALSE(parser.wasRejected());
  // Since the message survives reset, a text in it does not mean that the current reply failed.
  EXPECT_EQ(String("gone"), parser.getMessage());
  EXPECT_TRUE(judge(parser, "<r/>").parsed);
}

TEST(ResponseParserTest, ReadsAttributesLeniently) {
  DocParser parser;
  // Reading stops at the first character that does not fit, so ' 42xyz' is 42. The id is 2^64 - 1,
  // too large for a signed 64-bit integer.
  Judged got = judge(parser,
                     "<r><doc key='k' count=' 42xyz' id='18446744073709551615' score='2.5e1'/>"
                     "<n>17</n></r>");
  EXPECT_TRUE(got.parsed) << got.message;
  EXPECT_EQ(parser.key, "k");
  EXPECT_EQ(parser.count, 42);
  EXPECT_EQ(parser.id, UINT64_MAX);
  EXPECT_FLOAT_EQ(parser.score, 25.0f);
  EXPECT_EQ(parser.number, 17);

  DocParser absent;
  EXPECT_TRUE(judge(absent, "<r><doc key=''/><n></n></r>").parsed);
  EXPECT_EQ(absent.count, -1);
  // An absent id gives the same value as the largest id above, so the value alone cannot tell them
  // apart.
  EXPECT_EQ(absent.id, UINT64_MAX);
  EXPECT_FLOAT_EQ(absent.score, 0.0f);
  EXPECT_EQ(absent.number, -5);
}

// Floats read as the C library reads a double, narrowed: too large is
// infinite, too small is 0, and a float too small to be normal keeps its value.
TEST(ResponseParserTest, ReadsFloatsAsTheCLibraryDoes) {
  const float kInfinity = std::numeric_limits<float>::infinity();
  const std::pair<const char*, float> cases[] = {
      {" +2.5e1x", 25.0f}, {"1e400", kInfinity}, {"-1e400", -kInfinity},
      {"1e-400", 0.0f},    {"-1e-400", -0.0f},   {"1e-40", static_cast<float>(1e-40)},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    DocParser parser;
    Judged got = judge(parser, std::string("<r><doc key='k' score='") + value + "'/></r>");
    EXPECT_TRUE(got.parsed) << got.message;
    EXPECT_EQ(parser.score, expected);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that -1e-400 kept its minus.
    EXPECT_EQ(std::signbit(parser.score), std::signbit(expected));
  }
}

TEST(ResponseParserTest, UnreadableContentStopsWithCodeTwo) {
  struct Case {
    const char* reply;
    const char* message;
  };
  // Leniency ends where no digit can be read first: a lone minus or a leading letter is an error
  // that quotes the text.
  const std::vector<Case> cases = {
      {"<r><doc count='1'/></r>", "doc element missing key attribute."},
      {"<r><doc key='k' count='abc'/></r>", "Unable to parse integer: abc"},
      {"<r><doc key='k' id='-'/></r>", "Unable to parse integer: -"},
      {"<r><doc key='k' score='x1'/></r>", "Unable to parse float: x1"},
      {"<r><n>many</n></r>", "Unable to parse integer: many"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.reply);
    DocParser parser;
    Judged got = judge(parser, row.reply);
    EXPECT_FALSE(got.parsed);
    EXPECT_EQ(got.code, CQXResponseParser::CONTENT_ERROR);
    EXPECT_EQ(got.message, row.message);
    // This flag stands for reports sent by the node, so unreadable content leaves it false.
    EXPECT_FALSE(got.error);
  }
  DocParser parser;
  judge(parser, "<r><doc key='k' count='abc'/></r>");
  EXPECT_EQ(parser.count, -7);  // the caller's error value
}

}  // namespace

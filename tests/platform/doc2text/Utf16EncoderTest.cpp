/*
 * Checks that the encoder turns UTF-8 into little-endian UTF-16 bytes and puts U+FFFD in place of
 * malformed input. Input goes through encode in one or more pieces, and finish closes the stream.
 */
#include "platform/doc2text/Utf16Encoder.h"

#include <gtest/gtest.h>

namespace doc2text {
namespace {

// Low byte first: U+20AC becomes AC 20.
std::string utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string encodeWhole(const std::string& text) {
  Utf16Encoder encoder;
  std::string out;
  encoder.encode(text, out);
  // Without this, a sequence cut off at the end would still be pending and give no U+FFFD.
  encoder.finish(out);
  return out;
}

TEST(Utf16Encoder, EncodesValidAndReplacesMalformedInput) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  const std::vector<Case> cases{
      {"plain", u"plain"},
      {"\xC3\xA9t\xC3\xA9", u"été"},
      {"\xE2\x82\xAC", u"€"},
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},  // a byte that starts nothing
      {"\xC3"
       "x",
       u"\uFFFDx"},                   // a sequence broken off
      {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong
      {"\xED\xA0\x80", u"\uFFFD"},    // a surrogate
      {"end\xE2\x82", u"end\uFFFD"},  // cut off at the end
      {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeWhole(c.utf8), utf16(c.expected)) << c.utf8;
}

// Pieces may cut a character anywhere: the output is the same.
TEST(Utf16Encoder, GivesTheSameUnitsWhereverTheInputIsCut) {
  std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\xFF";
  std::string whole = encodeWhole(text);
  // Both ends are included, so one piece may be empty. Cut 8 leaves two of the emoji's four bytes
  // for the encoder to hold until the next call.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    Utf16Encoder encoder;
    std::string out;
    encoder.encode(text.substr(0, cut), out);
    encoder.encode(text.substr(cut), out);
    encoder.finish(out);
    EXPECT_EQ(out, whole) << cut;
  }
}

}  // namespace
}  // namespace doc2text

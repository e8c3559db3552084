/*
 * Checks the string type that carries host text: conversion between UTF-8 and UTF-16, the
 * difference between null and empty, and hashes that agree for equal texts whichever encoding they
 * came from.
 */
#include "platform/host/FrameworkString.h"

#include <gtest/gtest.h>

namespace com::brindle::bedrock::util {
namespace {

TEST(FrameworkStringTest, ConvertsBetweenUtf8AndUtf16) {
  struct Case {
    const char* utf8;
    std::u16string utf16;
    const char* back;
  };
  // Malformed bytes do not survive the round trip: back holds the UTF-8 form of U+FFFD instead.
  // The over-long pair gives one replacement here, whereas Utf16Encoder gives two for the same
  // bytes.
  const Case cases[] = {
      {"plain", u"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                                    // not UTF-8
      {"\xC0\xAF", u"\uFFFD", "\xEF\xBF\xBD"},  // over-long form
      {"\xE2\x82", u"\uFFFD", "\xEF\xBF\xBD"},  // cut short
  };
  for (const Case& c : cases) {
    const FrameworkString text(c.utf8);
    EXPECT_EQ(text.Utf16(), c.utf16) << c.utf8;
    EXPECT_EQ(text.ToUtf8(), c.back) << c.utf8;
  }
  // Half a surrogate pair has no UTF-8 form, so it is replaced as well.
  EXPECT_EQ(FrameworkString(std::u16string(1, char16_t(0xD800))).ToUtf8(), "\xEF\xBF\xBD");
}

TEST(FrameworkStringTest, TellsNullFromEmpty) {
  EXPECT_TRUE(FrameworkString(nullptr).IsNull());
  // The casts choose the pointer overloads, which must treat null like nullptr.
  EXPECT_TRUE(FrameworkString(static_cast<const char*>(nullptr)).IsNull());
  EXPECT_TRUE(FrameworkString(static_cast<const char16_t*>(nullptr)).IsNull());
  EXPECT_FALSE(FrameworkString(u"").IsNull());
  EXPECT_FALSE(FrameworkString(u"") == FrameworkString(nullptr));
  EXPECT_TRUE(FrameworkString(u"same") == FrameworkString("same"));
  EXPECT_EQ(FrameworkString(nullptr).ToUtf8(), "");
}

TEST(FrameworkStringTest, EqualTextsHashAlike) {
  EXPECT_EQ(FrameworkString("caf\xC3\xA9").GetHashCode(),
            FrameworkString(u"caf\u00E9").GetHashCode());
  // The same letters in another order: the hash has to depend on position.
  EXPECT_NE(FrameworkString(u"ab").GetHashCode(), FrameworkString(u"ba").GetHashCode());
  EXPECT_EQ(FrameworkString(nullptr).GetHashCode(), 0);
  EXPECT_EQ(std::hash<FrameworkString>()(u"id"), std::hash<FrameworkString>()("id"));
}

}  // namespace
}  // namespace com::brindle::bedrock::util

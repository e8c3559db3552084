/*
 * Pins the string's storage rules and its text operations. Short texts live inside the object and
 * longer ones in a buffer that grows by doubling, so many tests check capacities and buffer
 * addresses as well as contents, to show when a copy, a move or a protected local allocates or
 * hands its buffer over. The later tests cover searching, trimming, escaping, classification,
 * comparison and number conversion. The last ones cover the two helpers that walk a string by
 * field and by UTF-8 character.
 */
#include "searchutil/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BRSearchUtil::FieldCursor;
using BRSearchUtil::String;
using BRSearchUtil::UTF8Character;

namespace {

// Assigns by length, so zero bytes inside the text are kept.
String bytes(const std::string& text) {
  String s;
  s.assign(text.data(), static_cast<unsigned>(text.size()));
  return s;
}

// Comparing through std::string sees every byte, while the String's own == stops at the first zero
// byte.
std::string text(const String& s) { return std::string(static_cast<char*>(s), s.getLength()); }

// The text is inline when its address falls within the object's own bytes.
bool isInline(const String& s) {
  const char* data = s;
  const char* object = reinterpret_cast<const char*>(&s);
  return data >= object && data < object + sizeof(String);
}

}  // namespace

TEST(String, StaysInlineUpTo51BytesThenDoubles) {
  String s(std::string(51, 'a').c_str());
  EXPECT_TRUE(isInline(s));
  // Capacity counts the terminator: 51 characters need 52 bytes. The next character needs 53,
  // which doubles it to 104, and 112 characters need 113, which doubles it to 208.
  EXPECT_EQ(s.getCapacity(), 52u);
  s += 'b';
  EXPECT_FALSE(isInline(s));
  EXPECT_EQ(s.getCapacity(), 104u);
  EXPECT_EQ(s.getLength(), 52u);
  s += std::string(60, 'c').c_str();
  EXPECT_EQ(s.getCapacity(), 208u);
  EXPECT_EQ(s.lastChar(), 'c');
  EXPECT_EQ(s[51], 'b');
}

TEST(String, CopiesDeeplyAndKeepsInlineCopiesInline) {
  const String heap(std::string(200, 'x').c_str());
  const String copy(heap);  // NOLINT(performance-unnecessary-copy-initialization)
  // A plain copy is sized to fit, 200 + 1, rather than to a doubling step.
  EXPECT_EQ(copy.getCapacity(), 201u);
  EXPECT_NE(static_cast<char*>(copy), static_cast<char*>(heap));
  EXPECT_EQ(copy, heap);
  const String small("short");
  const String smallCopy(small);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_TRUE(isInline(smallCopy));
  EXPECT_EQ(smallCopy, "short");
}

TEST(String, ConcatenationHandsTheBufferOver) {
  const String left(std::string(60, 'l').c_str());
  const String result = left + std::string(10, 'r').c_str();
  EXPECT_EQ(result.getLength(), 70u);
  // 70 characters and the terminator exceed 52, so one doubling gives 104.
  EXPECT_EQ(result.getCapacity(), 104u);
  EXPECT_EQ(text(result), std::string(60, 'l') + std::string(10, 'r'));
  // A protected string that is copied once gives its buffer away; ASan
  // catches a double free or a leak if ownership goes wrong.
  String local(std::string(80, 'p').c_str());
  const char* buffer = local;
  // After protect, the next copy takes the buffer instead of duplicating it. The unchanged address
  // proves this, and so does the capacity of 104, where a plain copy of 80 characters would have
  // 81.
  local.protect();
  const String taken(local);
  EXPECT_EQ(static_cast<const char*>(taken), buffer);
  EXPECT_EQ(taken.getCapacity(), 104u);
}

TEST(String, ConcatenationFormsAgree) {
  const String abc("abc");
  EXPECT_EQ(abc + "de", "abcde");
  EXPECT_EQ(abc + String("de"), "abcde");
  EXPECT_EQ("xy" + abc, "xyabc");
  EXPECT_EQ(abc + 'z', "abcz");
  EXPECT_EQ('z' + abc, "zabc");
  // The String + String form stops at the right operand's first NUL.
  EXPECT_EQ((abc + bytes(std::string("d\0e", 3))).getLength(), 4u);
}

TEST(String, MovesTakeTheBufferAndLeaveEmpty) {
  String heap(std::string(100, 'h').c_str());
  const char* buffer = heap;
  String moved(std::move(heap));
  EXPECT_EQ(static_cast<const char*>(moved), buffer);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(heap.getLength(), 0u);
  EXPECT_EQ(heap, "");  // NOLINT(bugprone-use-after-move)
  String small("tiny");
  String target(std::string(70, 't').c_str());
  // An inline text has no buffer to hand over, so its bytes must be copied, and the target has to
  // give up its own heap buffer to become inline.
  target = std::move(small);
  EXPECT_EQ(target, "tiny");
  EXPECT_TRUE(isInline(target));
  // Grown without reserve on purpose, so that the elements move.
  std::vector<String> many;
  // Lengths 0 to 99 lie on both sides of the inline limit, so the growing vector moves both kinds.
  // An inline string that still pointed into its old element would read freed memory.
  for (int i = 0; i < 100; ++i) {
    // NOLINTNEXTLINE(performance-inefficient-vector-operation)
    many.emplace_back(std::string(i, 'v').c_str());
  }
  EXPECT_EQ(many[99].getLength(), 99u);
  EXPECT_EQ(many[3], "vvv");
}

TEST(String, SelfReferenceActsOnACopy) {
  String s("abc");
  s += s;
  EXPECT_EQ(s, "abcabc");
  String big(std::string(40, 'q').c_str());
  big += big;  // grows while reading from its own buffer
  EXPECT_EQ(text(big), std::string(80, 'q'));
  const String& alias = s;
  s = alias;
  EXPECT_EQ(s, "abcabc");
  // The source lies inside the string being changed: the second "abc" of "abcabc" is appended to
  // it.
  s.append(static_cast<char*>(s) + 3, 3);
  EXPECT_EQ(s, "abcabcabc");
}

TEST(String, NumberConstructors) {
  EXPECT_EQ(String(-42), "-42");
  EXPECT_EQ(String(4294967295u), "4294967295");
  EXPECT_EQ(String(-9000000000L), "-9000000000");
  EXPECT_EQ(String(18446744073709551615ULL), "18446744073709551615");
  EXPECT_EQ(String('x'), "x");
  EXPECT_EQ(String(0.5, "%.7E"), "5.0000000E-001");
  EXPECT_EQ(String(0.00001, "%G"), "1E-005");
}

TEST(String, FindAndFindLast) {
  const String s("abcab");
  EXPECT_EQ(s.find('b'), 1);
  EXPECT_EQ(s.find('b', 2), 4);
  // A start at or past the end finds nothing; it is not an error.
  EXPECT_EQ(s.find('a', 5), -1);
  EXPECT_EQ(s.find('a', 9), -1);
  EXPECT_EQ(s.find(String("ca")), 2);
  EXPECT_EQ(s.find(String("ab"), 1), 3);
  EXPECT_EQ(s.find(String("abcabc")), -1);
  EXPECT_EQ(s.find(String("x")), -1);
  // The second argument of findLast is the lowest index at which a match may start, not the place
  // where a backward search begins. 'c' is at 2, so a bound of 3 gives -1.
  EXPECT_EQ(s.findLast('a'), 3);
  EXPECT_EQ(s.findLast('c', 3), -1);
  EXPECT_EQ(s.findLast('a', 5), -1);
  EXPECT_EQ(s.findLast(String("ab"), 0), 3);
  EXPECT_EQ(s.findLast(String("ab"), 4), -1);
  EXPECT_EQ(s.findLast(String("abcabc"), 0), -1);
  EXPECT_EQ(String("page.htm").findLast(String(".htm"), 0), 4);
}

TEST(String, PiecesAndTransforms) {
  const String s("Hello, World");
  EXPECT_EQ(s.substring(7), "World");
  EXPECT_EQ(s.substring(0, 5), "Hello");
  const String long1(std::string(100, 'y').c_str());
  // The second argument is a length, not an end index: 60 characters need 61 bytes and so 104,
  // whereas the 50 characters from 10 to 60 would have fitted inline.
  EXPECT_EQ(long1.substring(10, 60).getCapacity(), 104u);
  EXPECT_EQ(long1.substring(0, 200 - 100).getCapacity(), 104u);
  EXPECT_EQ(s.toLower(), "hello, world");
  EXPECT_EQ(s.toUpper(), "HELLO, WORLD");
  // Only ASCII letters change case; the two bytes of the capital letter C3 89 must pass through
  // untouched.
  EXPECT_EQ(bytes("\xC3\x89t\xC3\xA9").toLower(), bytes("\xC3\x89t\xC3\xA9"));
  EXPECT_EQ(String("   ").trimmed(), "");
  EXPECT_EQ(String(" a ").trimmed(), "a");
  EXPECT_EQ(String("\t a b\r\n").trimmed(), "a b");
  String inPlace("  keep me \n");
  inPlace.trim();
  EXPECT_EQ(inPlace, "keep me");
  EXPECT_EQ(inPlace.getLength(), 7u);
  String pop("ab");
  EXPECT_EQ(pop.popLastChar(), 'b');
  EXPECT_EQ(pop, "a");
  String empty;
  // Popping from an empty string answers 0 and must not take the length below zero.
  EXPECT_EQ(empty.popLastChar(), 0);
  EXPECT_EQ(empty.lastChar(), 0);
}

TEST(String, XmlEscapeKeepsTheApostrophe) {
  EXPECT_EQ(String("<>&\"'").xmlEscape(), "&lt;&gt;&amp;&quot;'");
  EXPECT_EQ(String("").xmlEscape(), "");
  // Escaping goes by length, so the zero byte stays and the '<' behind it is still replaced: 2 + 4
  // = 6 bytes.
  EXPECT_EQ(text(bytes(std::string("a\0<", 3)).xmlEscape()), std::string("a\0&lt;", 6));
}

TEST(String, ClassifiesBytes) {
  // The literal is split because 'A' is a hex digit and would otherwise be read as part of the
  // \xA9 escape; the same holds for 'b' below.
  EXPECT_EQ(bytes("\xC3\xA9"
                  "A")
                .utf8Length(),
            2u);
  EXPECT_EQ(bytes("\xE2\x82\xAC\xF0\x9F\x98\x80"
                  "b")
                .utf8Length(),
            3u);
  EXPECT_TRUE(String("").blank());
  EXPECT_TRUE(String(" \t\r\n\v\f").blank());
  EXPECT_FALSE(bytes("\xA0").blank());
  // Some single-byte character sets treat 0xA0 and 0x85 as blanks, but in UTF-8 they occur inside
  // characters, and trimming there would cut a character apart.
  EXPECT_FALSE(BRSearchUtil::isSpace('\xA0'));
  EXPECT_FALSE(BRSearchUtil::isSpace('\x85'));
  EXPECT_TRUE(String("plain").isAscii());
  EXPECT_FALSE(bytes("caf\xC3\xA9").isAscii());
  EXPECT_TRUE(String::isAscii("text"));
  EXPECT_TRUE(bytes("ab\xC3\xA9").isAscii(0, 2));
  // A second argument of 0 means up to the end, so the last two bytes are seen here. Starting at
  // 4, the length, leaves nothing to look at and counts as ASCII.
  EXPECT_FALSE(bytes("ab\xC3\xA9").isAscii(1, 0));
  EXPECT_TRUE(bytes("ab\xC3\xA9").isAscii(4, 0));
}

TEST(String, ComparesAsCTexts) {
  // Comparison ends at the first zero byte, so the differing last bytes do not matter.
  EXPECT_EQ(bytes(std::string("ab\0x", 4)), bytes(std::string("ab\0y", 4)));
  EXPECT_TRUE(String("abc") == "abc");
  EXPECT_TRUE("abc" == String("abc"));
  EXPECT_TRUE(String("abc") != String("abd"));
  EXPECT_TRUE(String("Z") < String("a"));
  EXPECT_TRUE(String("a") < bytes("\xC3"));  // unsigned byte order
  EXPECT_FALSE(String("b") < String("b"));
}

// Leading blanks and a sign are accepted, reading stops at the first non-digit, text without a
// number gives 0, and too large a value is held at the int limit.
TEST(String, ToIntReadsLikeAtoi) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"42", 42},
               {"  -17xyz", -17},
               {"+8", 8},
               {"abc", 0},
               {"", 0},
               {"99999999999", 2147483647},
               {"-2147483648", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(String(c.text).toInt(), c.value) << c.text;
}

TEST(String, SetLengthAndReserve) {
  String s;
  s.reserve(300);
  EXPECT_EQ(s.getCapacity(), 300u);
  s.setLength(10);
  EXPECT_EQ(s.getLength(), 10u);
  EXPECT_GE(s.getCapacity(), 11u);
  s = "after";
  // Assigning a short text keeps the buffer already reserved, although "after" would fit inline.
  EXPECT_EQ(s.getCapacity(), 300u);
  EXPECT_EQ(s, "after");
}

TEST(String, SplitsIntoChunks) {
  std::vector<String> out{String("old")};
  // The last argument says whether the list is emptied first. With false, "old" stays in front of
  // "abc", "def" and "g", which makes four.
  String("abcdefg").splitIntoChunks(out, 3, false);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1], "abc");
  EXPECT_EQ(out[3], "g");
  String("").splitIntoChunks(out, 3, true);
  EXPECT_TRUE(out.empty());
  String("abc").splitIntoChunks(out, 0, true);  // no chunk length, no chunks
  EXPECT_TRUE(out.empty());
}

// A leading or doubled delimiter yields an empty field, but a trailing one does not: ",a" has two
// fields and "a," has one. The space delimiter is special: runs of spaces, tabs and newlines
// separate fields, and those at the edges are ignored.
TEST(FieldCursor, SplitsAtADelimiter) {
  const struct {
    const char* text;
    char delimiter;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,,b", ',', {"a", "", "b"}},
      {",a", ',', {"", "a"}},
      {"a,", ',', {"a"}},
      {"", ',', {}},
      {"12_0_7", '_', {"12", "0", "7"}},
      {"  one \t two\n three  ", ' ', {"one", "two", "three"}},
      {"   ", ' ', {}},
  };
  for (const auto& c : cases) {
    const String line(c.text);
    FieldCursor cursor(line, c.delimiter);
    std::vector<String> fields;
    cursor.collectFields(fields);
    std::vector<std::string> got;
    got.reserve(fields.size());
    for (const auto& f : fields) got.push_back(text(f));
    EXPECT_EQ(got, c.fields) << '"' << c.text << '"';
    EXPECT_EQ(cursor.getCount(), c.fields.size());
    EXPECT_EQ(cursor.getField(), "");
    // Collecting leaves the cursor at the end with an empty field. After a reset it is back at the
    // start, where it is at the end only if the text has no fields.
    cursor.reset();
    EXPECT_EQ(cursor.getCount(), 0u);
    EXPECT_EQ(cursor.atEnd(), c.fields.empty());
  }
}

TEST(UTF8Character, WalksCharacters) {
  // Holds characters of one, two and three bytes, then the first two bytes of an unfinished
  // three-byte one, which must come out as a piece of its own without a read past the end.
  const String s = bytes("a\xC3\xA9\xE2\x82\xAC\xE2\x82");
  UTF8Character walker(&s);
  std::vector<std::string> got;
  // An empty character marks the end of the text, so it serves as the loop's stop condition; an
  // empty string gives one at once.
  for (; walker.getCharacter().getLength() > 0; walker.next())
    got.push_back(text(walker.getCharacter()));
  EXPECT_EQ(got, (std::vector<std::string>{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xE2\x82"}));
  walker.first();
  EXPECT_EQ(walker.getCharacter(), "a");
  const String empty;
  EXPECT_EQ(UTF8Character(&empty).getCharacter().getLength(), 0u);
}

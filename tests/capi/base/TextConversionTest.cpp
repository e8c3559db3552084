/*
 * Checks the conversions that text goes through: escaping for XML and back, writing into a string,
 * and changing between UTF-8 and UTF-16. Several inputs contain NUL bytes or characters outside
 * the BMP, so lengths are compared as well as content.
 */
#include <gtest/gtest.h>

#include <string>

#include "capi/base/CQXStringWriter.h"
#include "capi/base/CQXXMLWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/QXStringUtil.h"

namespace {

// Built with the explicit length so that embedded NUL bytes take part in the comparison.
std::string str(const BRSearchUtil::String& s) { return std::string(s, s.getLength()); }

TEST(TextConversionTest, XmlWriterEscapesOnlyQuoteAmpersandAndLessThan) {
  BRSearchUtil::String target("<field>");
  CQXStringWriter stream(target);
  CQXXMLWriter(BRSearchUtil::String("a<b & \"c\" > 'd'")).write(stream);
  EXPECT_EQ(str(target), "<field>a&lt;b &amp; &quot;c&quot; > 'd'");
}

TEST(TextConversionTest, StringWriterKeepsNulBytesAndReadsNothing) {
  BRSearchUtil::String target("x");
  CQXStringWriter stream(target);
  EXPECT_EQ(stream.write("a\0b", 3), 3u);
  EXPECT_EQ(stream.putc('c'), BRSearchUtil::OK);
  EXPECT_EQ(target.getLength(), 5u);
  EXPECT_EQ(str(target), std::string("xa\0bc", 5));
  char buffer[4];
  EXPECT_EQ(stream.read(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(stream.eof());
  EXPECT_FALSE(stream.hasError());
}

TEST(TextConversionTest, DecodesTheThreeEntitiesOneLevelDeep) {
  // Decoding makes a single pass: &amp;amp; becomes &amp; and is not decoded again. &gt; is left
  // alone, and an incomplete entity stays as it is.
  const struct {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"x &amp;amp; y", "x &amp; y"},
      {"&gt;&lt;", "&gt;<"},
      {"tail &", "tail &"},
      {"&quot;q&quot;", "\"q\""},
      {"&am", "&am"},
      {"", ""},
      {"&&lt;", "&<"},
      {"plain text", "plain text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(str(decodeXMLEntities(c.text)), c.decoded) << c.text;
  }
}

TEST(TextConversionTest, ConvertsBetweenUtf8AndUtf16) {
  const BRSearchUtil::String clef("\xF0\x9D\x84\x9E");  // outside the BMP: two units
  EXPECT_EQ(QXStringUtil::uniLenOfUTF8(clef), 2);

  const BRSearchUtil::String mixed("caf\xC3\xA9 \xF0\x9D\x84\x9E!");
  // Here 11 bytes become 8 units: five for "café" with its blank, two for the clef and one for the
  // exclamation mark. The buffer has one more for the terminator.
  const int units = QXStringUtil::uniLenOfUTF8(mixed);
  std::u16string buffer(static_cast<size_t>(units) + 1, u'\0');
  EXPECT_EQ(QXStringUtil::UTF8ToUni(mixed, buffer.data(), units + 1), units);
  EXPECT_EQ(buffer.substr(0, 5), u"caf\u00e9 ");

  BRSearchUtil::String back("stale content that is replaced entirely by the conversion result");
  EXPECT_EQ(QXStringUtil::uniToUTF8(buffer.c_str(), back), static_cast<int>(mixed.getLength()));
  EXPECT_EQ(str(back), str(mixed));
}

TEST(TextConversionTest, RefusedTextThrows) {
  EXPECT_THROW(QXStringUtil::uniLenOfUTF8(BRSearchUtil::String("bad \xC3(")), EQXAPIException);
  // 0xD800 is the first half of a surrogate pair, and the letter b cannot complete it.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  BRSearchUtil::String out;
  EXPECT_THROW(QXStringUtil::uniToUTF8(lone, out), EQXAPIException);
  // Two units cannot hold the eight letters and blanks of the text, so the conversion must throw
  // instead of cutting it.
  UChar small[2];
  try {
    QXStringUtil::UTF8ToUni(BRSearchUtil::String("too long"), small, 2);
    FAIL() << "no exception";
  } catch (const EQXAPIException& failure) {
    EXPECT_STREQ(failure.what(), "ICU error converting Unicode string to UTF8");
  }
}

}  // namespace

/*
 * Checks how single fields turn into XML elements and how the helpers for type names and XML text
 * behave. Factories return the common base type, so one loop can write each kind and compare it
 * with its exact element. Tokenized text gains markup that pairs a form with its lower-case one,
 * while literal and raw text goes out as given apart from escaping. The last two tests cover the
 * helpers that judge whether XML can carry a text and repair content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "capi/core/CQXNumericFieldInstance.h"
#include "capi/core/CQXRemoveFieldInstance.h"
#include "capi/core/CQXRequestTextFieldInstance.h"
#include "capi/core/CQXResponseTextFieldInstance.h"
#include "capi/core/DocSetXML.h"
#include "tests/capi/core/DocFixtures.h"

namespace {

using docfixtures::str;
using docfixtures::written;
using Config = CQXTokenizerConfig;
using Field = std::unique_ptr<IQXFieldInstance>;

std::unique_ptr<IQXFieldInstance> responseField(const char* text, int32_t type) {
  auto field = std::make_unique<CQXResponseTextFieldInstance>("r", text);
  field->setFieldType(type);
  return field;
}

TEST(FieldInstanceTest, EachKindWritesItsElement) {
  const struct {
    std::function<Field()> make;
    // Floats are written with seven decimals and a three-digit exponent: -1250 becomes
    // -1.2500000E+003. In a literal, > stays as it is unless it ends the sequence ]]>.
    const char* xml;
  } cases[] = {
      {[] {
         // With the phrase flag false each word is tokenized by itself: Hello gets a group with
         // its lower-case form, while world is lower-case already and stays bare. With true, in
         // the next case, both words share one group.
         return std::make_unique<CQXRequestTextFieldInstance>("body", "Hello world",
                                                              Config::DEFAULT_LANGUAGE, false);
       },
       "<field name=\"body\">\n\\{ Hello \\{ hello \\} world \n</field>\n"},
      {[] {
         return std::make_unique<CQXRequestTextFieldInstance>("title", "Big cat",
                                                              Config::DEFAULT_LANGUAGE, true);
       },
       "<field name=\"title\">\n\\{ Big cat \\{ big cat \\} \n</field>\n"},
      {[] { return std::make_unique<CQXLiteralFieldInstance>("@id", "a<b & \"c\">"); },
       "<field name=\"@id\" type=\"literal\">\na&lt;b &amp; &quot;c&quot;>\n</field>\n"},
      {[] { return std::make_unique<CQXLiteralFieldInstance>("@id", "x]]>y"); },
       "<field name=\"@id\" type=\"literal\">\nx]]&gt;y\n</field>\n"},
      {[] { return std::make_unique<CQXInt32NumericFieldInstance>("n", -5); },
       "<field name=\"n\" type=\"int32\" value=\"-5\" />\n"},
      {[] { return std::make_unique<CQXInt32MMapNumericFieldInstance>("n", 2147483647); },
       "<field name=\"n\" type=\"int32mem\" value=\"2147483647\" />\n"},
      {[] { return std::make_unique<CQXFloatNumericFieldInstance>("f", 0.5f); },
       "<field name=\"f\" type=\"float\" value=\"5.0000000E-001\" />\n"},
      {[] { return std::make_unique<CQXFloatMMapNumericFieldInstance>("f", -1250.0f); },
       "<field name=\"f\" type=\"floatmem\" value=\"-1.2500000E+003\" />\n"},
      {[] { return std::make_unique<CQXRemoveFieldInstance>("old"); },
       "<field name=\"old\" type=\"remove\"/>\n"},
      {[] {
         // The last argument false passes the text through as already marked up; with true, in the
         // next case, Hound is tokenized.
         return std::make_unique<CQXMappingFieldInstance>("output", "doc \\{ 42 \\} ",
                                                          Config::ENGLISH, 2.0f, false);
       },
       "<field name=\"output\" type=\"mapping\" value=\"2.0000000E+000\">\ndoc \\{ 42 \\} \n"
       "</field>\n"},
      {[] {
         return std::make_unique<CQXMappingFieldInstance>("output", "Hound",
                                                          Config::DEFAULT_LANGUAGE, 0.25f, true);
       },
       "<field name=\"output\" type=\"mapping\" value=\"2.5000000E-001\">\n"
       "\\{ Hound \\{ hound \\} \n</field>\n"},
      // A raw value read back from a reply comes decoded; writing it back
      // keeps the document well-formed.
      {[] {
         // The bare < and & are escaped, while &quot; is an entity already and is not escaped a
         // second time.
         return std::make_unique<CQXMappingFieldInstance>("output", "\\? < \\? & \\? &quot; ",
                                                          Config::ENGLISH, 1.0f, false);
       },
       "<field name=\"output\" type=\"mapping\" value=\"1.0000000E+000\">\n"
       "\\? &lt; \\? &amp; \\? &quot; \n</field>\n"},
      {[] { return responseField("a<b & c", 0); },
       "<field name=\"r\">\na&lt;b &amp; c\n</field>\n"},
      {[] { return responseField("7", IQXFieldInstance::INT32); },
       "<field name=\"r\" type=\"int32\">\n7\n</field>\n"},
  };
  for (const auto& c : cases) {
    Field field = c.make();
    EXPECT_EQ(written(*field), c.xml) << c.xml;
  }
}

TEST(FieldInstanceTest, AppendedPiecesAreWrittenAndReadInOrder) {
  CQXRequestTextFieldInstance field("body", "alpha", Config::DEFAULT_LANGUAGE, false);
  field.append("Beta gamma", true);
  field.append("delta", false);
  // Two blanks appear between pieces because a tokenized piece ends with a blank and another one
  // separates it from the next. getValue joins the same pieces with single blanks and without
  // markup.
  EXPECT_EQ(written(field),
            "<field name=\"body\">\nalpha  \\{ Beta gamma \\{ beta gamma \\}  delta \n</field>\n");
  EXPECT_EQ(str(field.getValue()), "alpha Beta gamma delta");

  CQXRequestTextFieldInstance& last = field.append("epsilon", false);
  // The language set on the first piece reaches the pieces appended to it, as the reference to the
  // last one shows.
  field.setLanguage(Config::ARABIC);
  EXPECT_EQ(field.getLanguage(), Config::ARABIC);
  EXPECT_EQ(last.getLanguage(), Config::ARABIC);
  EXPECT_FALSE(last.getIsPhrase());

  // The literal piece is written as it stands; pieces appended to it are
  // tokenized, in the literal's language.
  CQXLiteralFieldInstance literal("@id", "Id");
  literal.setLanguage(Config::DEFAULT_LANGUAGE);
  literal.append("Id", false);
  EXPECT_EQ(written(literal),
            "<field name=\"@id\" type=\"literal\">\nId \\{ Id \\{ id \\} \n</field>\n");
}

TEST(FieldInstanceTest, ValuesAsReadersSeeThem) {
  EXPECT_EQ(str(CQXInt32NumericFieldInstance("n", 3).getValue()), "");
  // getValue keeps the first form of each group and drops the second and the trailing blank;
  // getRawValue returns the text with both.
  EXPECT_EQ(str(CQXResponseTextFieldInstance("r", "\\{ Running \\{ running \\} home ").getValue()),
            "Running home");
  EXPECT_EQ(str(CQXResponseTextFieldInstance("r", "\\{ Running \\{ running \\} ").getRawValue()),
            "\\{ Running \\{ running \\} ");
}

TEST(FieldInstanceTest, TypeNamesBothWays) {
  // The match is exact, so a different case or a trailing blank gives 0, the same number as for
  // text and for unknown names.
  const struct {
    const char* name;
    int32_t type;
  } fromName[] = {{"text", 0},     {"", 0},         {"TEXT", 0},  {"double", 0},
                  {"literal", 1},  {"float", 2},    {"int32", 3}, {"mapping", 4},
                  {"int32mem", 5}, {"floatmem", 6}, {"Int32", 0}, {"int32 ", 0}};
  for (const auto& c : fromName) {
    EXPECT_EQ(IQXFieldInstance::fieldTypeFromString(c.name), c.type) << c.name;
  }
  // The position in the array is the type number. Type 0 has an empty name, not text, so the two
  // directions are not exact inverses; the numbers just outside the range, 7 and -1, give an empty
  // name too.
  const char* names[] = {"", "literal", "float", "int32", "mapping", "int32mem", "floatmem"};
  for (int32_t type = 0; type < 7; ++type) {
    EXPECT_EQ(str(IQXFieldInstance::fieldTypeName(type)), names[type]);
  }
  EXPECT_EQ(str(IQXFieldInstance::fieldTypeName(7)), "");
  EXPECT_EQ(str(IQXFieldInstance::fieldTypeName(-1)), "");
}

TEST(FieldInstanceTest, XMLTextRules) {
  const struct {
    const char* text;
    // The length is given apart from the text because one case holds a NUL: a\0b has 3 bytes, but
    // strlen would stop after 1. F4 90 80 80 would encode U+110000, one past the last code point,
    // and is refused.
    unsigned length;
    bool allowed;
  } cases[] = {
      {"plain", 5, true},
      {"tab\tline\nreturn\r", 16, true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", 14, true},
      {"\x01", 1, false},
      {"a\0b", 3, false},
      {"\x1F", 1, false},
      {"\xC3", 1, false},          // cut short
      {"\xC0\x80", 2, false},      // overlong NUL
      {"\xED\xA0\x80", 3, false},  // surrogate
      {"\xEF\xBF\xBE", 3, false},  // U+FFFE
      {"\xF4\x90\x80\x80", 4, false},
      {"\xFF", 1, false},
  };
  for (const auto& c : cases) {
    BRSearchUtil::String text;
    text.assign(c.text, c.length);
    EXPECT_EQ(docsetxml::isXMLText(text), c.allowed) << c.text;
  }
}

TEST(FieldInstanceTest, ContentIsRepairedOnlyWhereItWouldBreakTheDocument) {
  const struct {
    const char* text;
    // A null xml means the content passes unchanged. Complete references to predefined entities or
    // permitted characters stay; other ampersands are escaped, as in &#1; and in &lt without its
    // semicolon. In ]]]> the last two brackets form the forbidden sequence, so its > is escaped.
    const char* xml;
  } cases[] = {
      {"\\{ Cat \\{ cat \\} \\? &quot; \\? &amp; \\? &lt; > ", nullptr},
      {"&#65; &#x1F600; &apos; &gt;", nullptr},
      {"a<b", "a&lt;b"},
      {"fish & chips", "fish &amp; chips"},
      {"&foo; &#1; &#xD800; &; &#;", "&amp;foo; &amp;#1; &amp;#xD800; &amp;; &amp;#;"},
      {"&lt", "&amp;lt"},
      {"x]]>y ]> ]]]>", "x]]&gt;y ]> ]]]&gt;"},
  };
  for (const auto& c : cases) {
    BRSearchUtil::String target;
    CQXStringWriter stream(target);
    docsetxml::writeContent(stream, c.text);
    EXPECT_EQ(str(target), c.xml != nullptr ? c.xml : c.text) << c.text;
  }
}

}  // namespace

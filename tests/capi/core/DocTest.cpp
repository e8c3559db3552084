/*
 * Calls the setters of single documents and compares what the getters return and what write sends
 * out. Refusals are collected as message text through a local helper that catches the
 * illegal-argument exception; tests that expect another exception type use their own try blocks.
 * Tables of refused actions run against one document, so later checks can show that it kept its
 * state. The XML is compared character by character, since field order and the closing field list
 * are part of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "capi/core/CQXDoc.h"
#include "tests/capi/core/DocFixtures.h"

namespace {

using docfixtures::str;
using docfixtures::written;
using String = BRSearchUtil::String;

// The message of the EQXIllegalArgumentException that action throws, or
// "(no exception)".
std::string refusal(const std::function<void()>& action) {
  // An unrelated exception passes through and fails the test, so a refusal of the wrong type
  // cannot go unnoticed.
  return docfixtures::refusal<EQXIllegalArgumentException>(action);
}

CQXDoc keyedDoc(const char* id = "7", const char* type = "news") {
  CQXDoc doc;
  doc.setId(id);
  doc.setType(type);
  return doc;
}

// The refusals of a field name whose first, or a later, character breaks the
// rules.
std::string firstCharRefusal(const std::string& name) {
  return "The first character in a field name must be a-z, A-Z, '@', '/', or '*'. Invalid Field "
         "Name: [" +
         name + "]";
}
std::string otherCharRefusal(const std::string& name) {
  return "The remaining characters in a field name must be a-z, A-Z, 0-9, '@', '/', '*', '_', "
         "'.', or '-'. Invalid Field Name: [" +
         name + "]";
}

TEST(DocTest, FieldNameRules) {
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"", "Field name may not be empty"},
      {"  ", "Field name may not be empty"},
      {"1abc", firstCharRefusal("1abc")},
      {"_a", firstCharRefusal("_a")},
      {"a b", otherCharRefusal("a b")},
      {"a\"b", otherCharRefusal("a\"b")},
      {" x<y ", otherCharRefusal(" x<y ")},
      {"caf\xC3\xA9", otherCharRefusal("caf\xC3\xA9")},
      {"@id", "Attempt to alter a key field."},
      {" @type ", "Attempt to alter a key field."},
      {"a", "(no exception)"},
      {"@x", "(no exception)"},
      {"/p", "(no exception)"},
      {"*s", "(no exception)"},
      {"Za_b.c-d9@/*", "(no exception)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal([&] { CQXDoc::validateFieldName(c.name); }), c.message) << c.name;
    // Every field operation applies the rules before it changes anything.
    CQXDoc doc = keyedDoc();
    EXPECT_EQ(refusal([&] { doc.addTokens(c.name, "text"); }), c.message) << c.name;
    EXPECT_EQ(refusal([&] { doc.setInt32NumericField(c.name, 1); }), c.message) << c.name;
    EXPECT_EQ(str(doc.getId()), "7");
  }
}

TEST(DocTest, KeyIsTrimmedAndChecked) {
  CQXDoc doc;
  doc.setId(" 7 ");
  EXPECT_EQ(str(doc.getId()), "7");
  // Ids may hold blanks inside, types may not, although both are trimmed at the ends.
  doc.setId("a b");
  EXPECT_EQ(str(doc.getId()), "a b");
  doc.setType(" news ");
  EXPECT_EQ(str(doc.getType()), "news");
  EXPECT_EQ(str(doc.getKey().toString()), "a b,news");

  const struct {
    std::function<void()> action;
    std::string message;
  } refused[] = {
      {[&] { doc.setId("  "); }, "Doc id cannot be empty."},
      {[&] { doc.setType(""); }, "Doc type cannot be empty."},
      {[&] { doc.setType("a b"); },
       "Doc type \"a b\" is not composed of only alphanumeric characters"},
      {[&] { doc.setType("caf\xC3\xA9"); },
       "Doc type \"caf\xC3\xA9\" is not composed of only alphanumeric characters"},
  };
  for (const auto& c : refused) EXPECT_EQ(refusal(c.action), c.message);
  // Ids that would break or forge the XML are refused when they are set.
  for (const char* id : {"a\x01z", "tab\there", "line\nbreak", "\xFF\xFE", "\xED\xA0\x80"}) {
    // Control characters, tab and newline included, bytes that are not UTF-8 and an encoded
    // surrogate (ED A0 80) are tried. Only the fact of a refusal matters here, not its wording.
    EXPECT_NE(refusal([&] { doc.setId(id); }), "(no exception)") << id;
  }
  // After all the refused calls the key is still the one set at the top; a check made only after
  // the assignment would show here.
  EXPECT_EQ(str(doc.getKey().toString()), "a b,news");
}

TEST(DocTest, WritesFieldsInNameOrderWithTheFieldList) {
  CQXDoc doc = keyedDoc("x]]>7", "news");
  doc.addTokens("b", "x");
  doc.setInt32NumericField("a", 3);
  doc.addPhrase(" c ", "Big cat", "--");
  // A field to be removed on the server still counts as a field of the document: it is written as
  // a remove element, and its name appears in the list.
  doc.removeFieldFromServer("old");
  EXPECT_EQ(written(doc),
            "<doc key=\"@id,@type\">\n"
            "<field name=\"@id\" type=\"literal\">\nx]]&gt;7\n</field>\n"
            "<field name=\"@type\">\nnews\n</field>\n"
            "<field name=\"a\" type=\"int32\" value=\"3\" />\n"
            "<field name=\"b\">\nx \n</field>\n"
            "<field name=\"c\">\n\\{ Big cat \\{ big cat \\} \n</field>\n"
            "<field name=\"old\" type=\"remove\"/>\n"
            "<field name=\"@fields\">\n@fields\n@id\n@type\na\nb\nc\nold\n</field>\n"
            "</doc>\n");
  const std::vector<String> names = doc.getFieldNames();
  // The six names are @id, @type, a, b, c and old; @fields is written but not counted. The
  // assertion also stops the test before names[4] could be read out of range.
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(str(names[4]), "c");
}

TEST(DocTest, AddsReplaceAndBlankValuesAddNothing) {
  CQXDoc doc = keyedDoc();
  doc.addTokens("t", "first");
  doc.addTokens("t", "second");
  EXPECT_EQ(str(doc.getField("t")), "second");
  doc.addTokens("t", "  ");
  EXPECT_EQ(str(doc.getField("t")), "second");
  // Setting a number under the name of a text field replaces it, kind included, so t stays a
  // single field and the count is 3 with @id and @type.
  doc.setFloatNumericField("t", 2.5f);
  EXPECT_TRUE(doc.fieldIsFloatNumeric("t"));
  EXPECT_EQ(doc.getFieldNames().size(), 3u);

  // Appending to a name that does not exist creates the field; the second piece is joined to the
  // first with a blank.
  doc.appendTokens("t2", "one");
  doc.appendPhrase("t2", "two");
  EXPECT_EQ(str(doc.getField("t2")), "one two");
  EXPECT_EQ(refusal([&] { doc.appendTokens("t", "x"); }),
            "Attempt to append text to field t which is not a text field.");
  EXPECT_EQ(refusal([&] { doc.setLanguage("none", "fr"); }),
            "Attempt to set language for field none which does not exist in document.");
  EXPECT_EQ(refusal([&] { doc.setLanguage("t", "fr"); }),
            "Attempt to set language for field t which is not a text field.");
  EXPECT_EQ(refusal([&] { doc.setLanguage("t2", "xx"); }), "Unsupported language code xx");
  // The language code is checked before the old field is replaced, so the refused add leaves the
  // earlier text in place.
  EXPECT_EQ(refusal([&] { doc.addTokens("t2", "text", "xx"); }), "Unsupported language code xx");
  EXPECT_EQ(str(doc.getField("t2")), "one two");

  doc.removeField("t2");
  EXPECT_FALSE(doc.fieldExists("t2"));
  EXPECT_EQ(refusal([&] { doc.removeField("@id"); }), "Attempt to alter a key field.");
}

TEST(DocTest, NumbersAndTheirKinds) {
  CQXDoc doc = keyedDoc();
  doc.setInt32NumericField("i", -4);
  doc.setInt32MMapNumericField("im", 9);
  doc.setFloatNumericField("f", 0.5f);
  doc.setFloatMMapNumericField("fm", 1.5f);
  doc.addTokens("t", "text");
  EXPECT_EQ(str(doc.getField("i")), "");
  EXPECT_EQ(doc.getInt32NumericField("i"), -4);
  EXPECT_EQ(doc.getInt32NumericField("im"), 9);
  // Asking for the wrong kind gives 0 and no exception, so 0 alone does not tell whether the field
  // holds that number.
  EXPECT_EQ(doc.getInt32NumericField("f"), 0);
  EXPECT_EQ(doc.getFloatNumericField("fm"), 1.5f);
  EXPECT_EQ(doc.getNumericField("f"), 0.5f);
  // Field i holds -4, so the 0 shows that the integer is not converted to a float.
  EXPECT_EQ(doc.getFloatNumericField("i"), 0.0f);

  // The four specific checks tell the plain and the MMap kind of a number apart, though the
  // getters above read both. A missing name answers false everywhere instead of throwing.
  const struct {
    const char* name;
    bool numeric, int32, int32mem, flt, fltmem;
  } kinds[] = {
      {"i", true, true, false, false, false},   {"im", true, false, true, false, false},
      {"f", true, false, false, true, false},   {"fm", true, false, false, false, true},
      {"t", false, false, false, false, false}, {"none", false, false, false, false, false},
  };
  for (const auto& k : kinds) {
    EXPECT_EQ(doc.fieldIsNumeric(k.name), k.numeric) << k.name;
    EXPECT_EQ(doc.fieldIsInt32Numeric(k.name), k.int32) << k.name;
    EXPECT_EQ(doc.fieldIsInt32MMapNumeric(k.name), k.int32mem) << k.name;
    EXPECT_EQ(doc.fieldIsFloatNumeric(k.name), k.flt) << k.name;
    EXPECT_EQ(doc.fieldIsFloatMMapNumeric(k.name), k.fltmem) << k.name;
  }
}

TEST(DocTest, ReplyFieldsKeepTheirNumberAndRefuseWhatWouldBreakTheXML) {
  CQXDoc doc;
  doc.addResponseField("@id", 0, "42");
  doc.addResponseField("@type", 0, "news");
  doc.setInt32NumericField("n", 5);
  // A numeric field can also receive a text. The number 5 stays, getField returns the first form
  // in the markup, Five, and getResponseFieldText returns the markup unchanged. The 3 is the type
  // number of int32.
  doc.addResponseField("n", 3, "\\{ Five \\{ five \\} ");
  doc.addResponseField("empty", 0, " ");
  EXPECT_EQ(str(doc.getKey().toString()), "42,news");
  EXPECT_EQ(doc.getInt32NumericField("n"), 5);
  EXPECT_EQ(str(doc.getField("n")), "Five");
  EXPECT_EQ(str(doc.getResponseFieldText("n")), "\\{ Five \\{ five \\} ");
  EXPECT_FALSE(doc.fieldExists("empty"));
  EXPECT_EQ(str(doc.getResponseFieldText("missing")), "");

  for (const char* name : {"a\" type=\"remove", "x>y", "1st"}) {
    EXPECT_NE(refusal([&] { doc.addResponseField(name, 0, "v"); }), "(no exception)") << name;
  }
  EXPECT_EQ(refusal([&] { doc.addResponseField("c", 0, "bell\x07"); }),
            "Field c holds text that XML cannot carry");
  EXPECT_EQ(doc.getFieldNames().size(), 4u);

  // A field made by addTokens carries no reply text, and asking for it is an error, unlike asking
  // for a missing field, which gives an empty string.
  doc.addTokens("t", "text");
  try {
    doc.getResponseFieldText("t");
    ADD_FAILURE() << "no exception";
  } catch (const EQXDocFormatException& e) {
    EXPECT_STREQ(e.getMessage(),
                 "this method can only be called on Docs produced from a query response");
  }
}

TEST(DocTest, SummaryDestinationsAreGuardedAndChecked) {
  CQXDoc doc = keyedDoc();
  doc.addExternalTokens("file", "/data/report.txt");
  doc.addTokens("plain", "text");
  EXPECT_EQ(str(doc.getExternalFilePath("file")), "/data/report.txt");
  EXPECT_EQ(str(doc.getField("file")), "");

  // A summary needs a source field that exists and is external, and a destination that passes the
  // field name rules and is no key field.
  const struct {
    std::function<void()> action;
    std::string message;
  } refused[] = {
      {[&] { doc.addExternalTokens("f2", " "); }, "Empty file name given."},
      {[&] { doc.summarize("s", "none", 10); }, "Field none does not exist"},
      {[&] { doc.summarize("s", "plain", 10); }, "Field plain is not external"},
      {[&] { doc.getExternalFilePath("plain"); }, "Field plain is not external"},
      {[&] { doc.getSummary("none"); }, "Field none does not exist"},
      {[&] { doc.summarize("bad\">", "file", 10); }, otherCharRefusal("bad\">")},
      {[&] { doc.summarize("@id", "file", 10); }, "Attempt to alter a key field."},
  };
  for (const auto& c : refused) EXPECT_EQ(refusal(c.action), c.message);

  doc.summarize("s", "file", 10);
  const std::string guard = "Field s exists as a summary field and cannot be overridden or removed";
  EXPECT_EQ(refusal([&] { doc.addTokens("s", "text"); }), guard);
  // The message quotes the name with its leading blank, which gives two blanks after Field, so the
  // guard text above does not fit.
  EXPECT_EQ(refusal([&] { doc.removeField(" s"); }),
            "Field  s exists as a summary field and "
            "cannot be overridden or removed");
  // Replacing the external field frees its destination.
  doc.addExternalTokens("file", "/data/other.txt");
  doc.addTokens("s", "text");
  EXPECT_EQ(str(doc.getField("s")), "text");
}

TEST(DocTest, AnUntokenizableFieldIsLeftOutAndReportedAfterTheDocument) {
  docfixtures::DocWithBadField doc("no language");
  doc.setId("1");
  doc.setType("t");
  doc.addTokens("z", "last");
  BRSearchUtil::String target;
  CQXStringWriter stream(target);
  try {
    doc.write(stream);
    ADD_FAILURE() << "no exception";
  } catch (const EQXNonFatalTokenizerException& e) {
    EXPECT_STREQ(e.getMessage(), "no language");
  }
  // The failed field leaves an empty element, which keeps the XML well-formed, but its name is
  // missing from the @fields list. The field z, which sorts after it, is still written.
  EXPECT_EQ(str(target),
            "<doc key=\"@id,@type\">\n"
            "<field name=\"@id\" type=\"literal\">\n1\n</field>\n"
            "<field name=\"@type\">\nt\n</field>\n"
            "<field name=\"bad\">\n\n</field>\n"
            "<field name=\"z\">\nlast \n</field>\n"
            "<field name=\"@fields\">\n@fields\n@id\n@type\nz\n</field>\n"
            "</doc>\n");
}

TEST(DocTest, AStreamErrorEndsTheDocument) {
  CQXDoc doc = keyedDoc();
  doc.addTokens("a", "alpha");
  doc.addTokens("b", "beta");
  BRSearchUtil::String target;
  // The opening tag takes 22 bytes and the @id element 45, 67 together, so the limit of 60 is
  // passed before field a or b is reached.
  docfixtures::FailingStream stream(target, 60);
  try {
    doc.write(stream);
    ADD_FAILURE() << "no exception";
  } catch (const EQXIOException& e) {
    EXPECT_STREQ(e.getMessage(), "Unable to write stream: SOCKET_WRITE_FAILED");
  }
  const std::string text = str(target);
  // The document is closed in spite of the error; the 7 characters are its closing tag and
  // newline.
  EXPECT_EQ(text.substr(text.size() - 7), "</doc>\n");
  EXPECT_EQ(text.find("name=\"b\""), std::string::npos);
}

}  // namespace

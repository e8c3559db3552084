/*
 * Builds mapping documents in two ways and compares their keys, values and written XML with exact
 * text. One way is the constructor, which checks type, input, namespace and language at once. The
 * other starts from an empty document and adds fields one by one as a reply would, then moves it
 * into an alias or parameter document that reads them. Refusals are checked through a helper that
 * turns an exception into its message, and the XML is taken last, so it also shows what earlier
 * calls left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "capi/core/CQXMappingDoc.h"
#include "capi/core/CQXParameterDoc.h"
#include "tests/capi/core/DocFixtures.h"

namespace {

using docfixtures::refusal;
using docfixtures::str;
using docfixtures::written;

// The fields stand in name order, with @type first, whatever order they were set in. The input was
// given as " cat " and is written without its outer blanks.
const char* const kAliasHead =
    "<doc key=\"@type,namespace,input\">\n"
    "<field name=\"@type\">\nalias\n</field>\n"
    "<field name=\"custom\">\ntrue\n</field>\n"
    "<field name=\"input\">\n\\{ cat \\} \n</field>\n"
    "<field name=\"language\">\n--\n</field>\n"
    "<field name=\"namespace\">\n\\{ default \\} \n</field>\n";

TEST(MappingDocTest, AliasWithTwoSynonyms) {
  CQXAliasDoc doc(" cat ", "default", "--");
  EXPECT_EQ(str(doc.getKey().toString()), "alias,cat,default");
  EXPECT_EQ(str(doc.getKeyFieldNames()), "@type,namespace,input");
  // Without a score a synonym gets 1.0. A word already in lower case is written plain, while
  // "Hound" is written as a phrase that holds both its own spelling and the lower-case one.
  doc.addSynonym("dog");
  doc.addSynonym("Hound", 0.5f);
  // The closing @fields list names output twice, once for each synonym, and also names itself.
  EXPECT_EQ(written(doc), std::string(kAliasHead) +
                              "<field name=\"output\" type=\"mapping\" value=\"1.0000000E+000\">\n"
                              "dog \n</field>\n"
                              "<field name=\"output\" type=\"mapping\" value=\"5.0000000E-001\">\n"
                              "\\{ Hound \\{ hound \\} \n</field>\n"
                              "<field name=\"@fields\">\n@fields\n@type\ncustom\ninput\nlanguage\n"
                              "namespace\noutput\noutput\n</field>\n</doc>\n");
}

TEST(MappingDocTest, InputAndNamespaceArePhrases) {
  CQXRelatedDoc doc("Big Cats", "Zoo", "--");
  EXPECT_EQ(str(doc.getType()), "related");
  const std::string xml = written(doc);
  EXPECT_NE(xml.find("<field name=\"input\">\n\\{ Big Cats \\{ big cats \\} \n</field>\n"),
            std::string::npos);
  EXPECT_NE(xml.find("<field name=\"namespace\">\n\\{ Zoo \\{ zoo \\} \n</field>\n"),
            std::string::npos);
}

TEST(MappingDocTest, RefusedConstructionAndTargets) {
  EXPECT_EQ(refusal([] { CQXAliasDoc(" ", "ns", "--"); }), "Doc key field cannot be empty.");
  EXPECT_EQ(refusal([] { CQXAliasDoc("in", "", "--"); }), "Doc nameSpace cannot be empty.");
  EXPECT_EQ(refusal([] { CQXAliasDoc("in", "ns", "qq"); }), "Unsupported language code qq");
  // The hyphen alone makes this type fail, since the other three arguments are accepted elsewhere
  // in this test.
  EXPECT_EQ(refusal([] { CQXMappingDoc("a-b", "in", "ns", "--"); }),
            "Doc type \"a-b\" is not composed of only alphanumeric characters");

  CQXBestBetDoc doc("news", "default", "--");
  doc.addBestBetTarget("42", "doc", 2.0f);
  // A best bet's type goes into the value as it stands, so it must be a
  // plain type.
  EXPECT_NE(refusal([&] { doc.addBestBetTarget("1", "doc<x>", 1.0f); }), "(no exception)");
  // The helper answers "(no exception)" when nothing was thrown, so this asks for a refusal
  // without fixing its wording.
  EXPECT_NE(refusal([&] { doc.addBestBetTarget("1", "a b", 1.0f); }), "(no exception)");
  EXPECT_EQ(doc.getFieldNames().size(), 6u);
  const std::string xml = written(doc);
  EXPECT_NE(xml.find("<field name=\"output\" type=\"mapping\" value=\"2.0000000E+000\">\n"
                     "doc \\{ 42 \\} \n</field>\n"),
            std::string::npos);
}

// A reply document as the mapping reply parser collects it.
CQXMappingDoc parameterReply(bool withDescription) {
  // The output field carries its value twice, as the text "10" and as the score 10.0, which is why
  // it goes in through addMappingField while the limits are plain text fields. Leaving out the
  // description gives a reply that can still be turned into a parameter document.
  CQXMappingDoc reply;
  reply.addResponseField("@type", 0, "parameter");
  reply.addResponseField("input", 0, "maxhits");
  reply.addResponseField("namespace", 0, "default");
  reply.addResponseField("language", 0, "--");
  reply.addMappingField("output", "10", 10.0f, false);
  reply.addResponseField("default", 0, "20");
  reply.addResponseField("hardmin", 0, "1");
  reply.addResponseField("hardmax", 0, "100");
  if (withDescription) reply.addResponseField("publicDescription", 0, "Most hits");
  return reply;
}

TEST(MappingDocTest, ParameterReadsAndChecksItsValue) {
  CQXParameterDoc doc(parameterReply(true));
  EXPECT_EQ(str(doc.getKey().toString()), "parameter,maxhits,default");
  EXPECT_EQ(doc.getValue(), 10u);
  EXPECT_EQ(doc.getDefaultValue(), 20u);
  EXPECT_EQ(doc.getHardMin(), 1u);
  EXPECT_EQ(doc.getHardMax(), 100u);
  EXPECT_EQ(str(doc.getDescription()), "Most hits");

  // Both limits belong to the range: with 1 and 100, the values 0 and 101 are refused and 100 is
  // accepted further down.
  EXPECT_EQ(refusal([&] { doc.setValue(0); }),
            "Attempt to set value 0 for parameter maxhits.  Minimum value is 1");
  EXPECT_EQ(refusal([&] { doc.setValue(101); }),
            "Attempt to set value 101 for parameter maxhits.  Maximum value is 100");
  // A refused value leaves the old one in place, so this still reads the 10 of the reply.
  EXPECT_EQ(doc.getValue(), 10u);
  doc.setValue(100);
  EXPECT_EQ(doc.getValue(), 100u);
  const std::string xml = written(doc);
  // Setting the value rewrites text and score together: 100 appears as the content and as
  // 1.0000000E+002 in the attribute.
  EXPECT_NE(xml.find("<field name=\"output\" type=\"mapping\" value=\"1.0000000E+002\">\n100\n"
                     "</field>\n"),
            std::string::npos);
  // The old score of 10 must be gone, which shows that the new output replaced the first one and
  // was not added beside it.
  EXPECT_EQ(xml.find("value=\"1.0000000E+001\""), std::string::npos);
}

TEST(MappingDocTest, ParameterWithoutAFieldNamesIt) {
  CQXMappingDoc reply = parameterReply(false);
  // Building the document succeeds without a description; the gap is reported only when that field
  // is read.
  CQXParameterDoc doc(std::move(reply));
  EXPECT_EQ(refusal([&] { doc.getDescription(); }), "publicDescription does not exist");
  // The outer braces matter: with parentheses this line would declare a function instead of an
  // object.
  CQXParameterDoc empty{CQXMappingDoc()};
  // The readers capture the empty document by reference, so they are usable only while it lives.
  // Each pairs one getter with the field name its message must give.
  const struct {
    std::function<void()> read;
    const char* message;
  } missing[] = {
      {[&] { empty.getValue(); }, "output does not exist"},
      {[&] { empty.getDefaultValue(); }, "default does not exist"},
      {[&] { empty.getHardMin(); }, "hardmin does not exist"},
      {[&] { empty.getHardMax(); }, "hardmax does not exist"},
  };
  for (const auto& m : missing) EXPECT_EQ(refusal(m.read), m.message);
}

TEST(MappingDocTest, AnAliasReadBackFromAReplyKeepsItsFieldsAndLanguage) {
  CQXMappingDoc reply;
  reply.addResponseField("@type", 0, "alias");
  reply.addResponseField("input", 0, "\\{ Cat \\{ cat \\} ");
  reply.addResponseField("namespace", 0, "default");
  reply.addResponseField("language", 0, "--");
  reply.addMappingField("output", "dog ", 1.0f, false);
  CQXAliasDoc alias(std::move(reply));
  // The key holds the bare input, so the phrase marks and the lower-case form in the reply's text
  // are taken off again.
  EXPECT_EQ(str(alias.getKey().toString()), "alias,Cat,default");
  alias.addSynonym("Wolf", 0.5f);
  const std::string xml = written(alias);
  // The input is written just as it came, not wrapped into a second phrase.
  EXPECT_NE(xml.find("<field name=\"input\">\n\\{ Cat \\{ cat \\} \n</field>\n"),
            std::string::npos);
  // The new synonym follows the one from the reply, and the reply's "dog " keeps a single trailing
  // blank.
  EXPECT_NE(xml.find("value=\"1.0000000E+000\">\ndog \n</field>\n"
                     "<field name=\"output\" type=\"mapping\" value=\"5.0000000E-001\">\n"
                     "\\{ Wolf \\{ wolf \\} \n</field>\n"),
            std::string::npos);
}

TEST(MappingDocTest, ReplyTargetsAreRefusedOrWrittenWellFormed) {
  CQXMappingDoc doc;
  doc.addResponseField("@type", 0, "custom");
  // The value mixes characters that XML reserves with an entity that is already complete. When
  // written, the < and the lone & are escaped, while &quot; stays as it is and does not become
  // &amp;quot;.
  doc.addMappingField("output", "a<b & \\? &quot; ", 0.5f, false);
  EXPECT_NE(refusal([&] { doc.addMappingField("out put", "x", 1.0f, false); }), "(no exception)");
  // The control character 2 cannot appear in an XML 1.0 document, not even as a character
  // reference, so no escaping could save this value.
  EXPECT_NE(refusal([&] { doc.addMappingField("output", "x\x02", 1.0f, false); }),
            "(no exception)");
  EXPECT_NE(written(doc).find("\na&lt;b &amp; \\? &quot; \n"), std::string::npos);
  // The two names are @type and output. A refused "out put" that had been stored anyway would make
  // a third.
  EXPECT_EQ(doc.getFieldNames().size(), 2u);
}

}  // namespace

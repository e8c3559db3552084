/*
 * Checks how a mapping query reply turns into entries of a CQXMappingDocSet. docsetOf() and
 * entry() build the XML, and parse() runs it through the parser and returns the response with the
 * outcome and message. The tests then look at the class chosen for an entry, at the text and
 * weight of its fields, at entries with equal keys, and at replies that must be refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/core/CQXMappingDoc.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/CQXParameterDoc.h"
#include "capi/core/response/CQXMappingQueryResponseParser.h"
#include "tests/capi/core/DocFixtures.h"
#include "tests/capi/core/response/ReplyFixtures.h"

namespace {

using docfixtures::str;

// The header values are fixed whatever docs holds, so the total stays 9 even for a single entry;
// the tests read these values back.
std::string docsetOf(const std::string& docs) {
  return "<r><request duration='0.25' client='c1'/>"
         "<results total='9' matches='2' first='0' last='1' timeout='1'/><docset>" +
         docs + "</docset></r>";
}

// With an empty type the @type field is left out altogether. The key is the same for every entry,
// which the test on equal keys relies on. Texts go in unescaped, so they must be valid XML
// already.
std::string entry(const std::string& type, const std::string& input, const std::string& more) {
  std::string fields = type.empty() ? "" : "<field name='@type'>" + type + "</field>";
  return "<doc key='k' score='0.5'>" + fields + "<field name='input'>" + input +
         "</field><field name='namespace'>ns</field>" + more + "</doc>";
}

// Owns the response of one parse. The pointers from docs() lead into its document set, so they
// hold only while this object lives; the tests keep it in a local variable for that reason.
struct Parsed {
  std::unique_ptr<CQXQueryResponse> response =
      std::make_unique<CQXQueryResponse>(std::make_unique<CQXMappingDocSet>());
  bool complete = false;
  std::string message;

  std::vector<IQXDoc*> docs() {
    std::vector<IQXDoc*> all;
    for (auto it = response->getDocSet()->getIterator(); it->hasNext();) all.push_back(&it->next());
    return all;
  }
};

// The parser is gone when this returns, so its message is copied first. The response it filled
// lives on the heap and stays where it is when the result is handed back.
Parsed parse(const std::string& reply) {
  Parsed parsed;
  CQXMappingQueryResponseParser parser(*parsed.response);
  parsed.complete = replyfixtures::feed(parser, reply);
  parsed.message = str(parser.getMessage());
  return parsed;
}

// The @type field picks the class of the entry. A type that is unknown or absent still gives a
// CQXMappingDoc, but not a CQXThesaurusDoc.
TEST(MappingQueryResponseParserTest, EachTypeBecomesItsEntry) {
  struct Case {
    // A plain function pointer is enough, as the lambdas capture nothing.
    const char* type;
    bool (*isKind)(IQXDoc*);
  };
  const std::vector<Case> cases = {
      {"alias", [](IQXDoc* d) { return dynamic_cast<CQXAliasDoc*>(d) != nullptr; }},
      {"related", [](IQXDoc* d) { return dynamic_cast<CQXRelatedDoc*>(d) != nullptr; }},
      {"bestbet", [](IQXDoc* d) { return dynamic_cast<CQXBestBetDoc*>(d) != nullptr; }},
      {"parameter", [](IQXDoc* d) { return dynamic_cast<CQXParameterDoc*>(d) != nullptr; }},
      {"other", [](IQXDoc* d) { return dynamic_cast<CQXThesaurusDoc*>(d) == nullptr; }},
      {"", [](IQXDoc* d) { return dynamic_cast<CQXThesaurusDoc*>(d) == nullptr; }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.type);
    Parsed parsed = parse(docsetOf(entry(row.type, "car", "")));
    ASSERT_TRUE(parsed.complete) << parsed.message;
    auto docs = parsed.docs();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_NE(dynamic_cast<CQXMappingDoc*>(docs[0]), nullptr);
    EXPECT_TRUE(row.isKind(docs[0]));
    EXPECT_EQ(str(docs[0]->getField("input")), "car");
  }
  // The entry does not matter here; these checks read the request and results elements that
  // docsetOf() puts around it.
  Parsed parsed = parse(docsetOf(entry("alias", "car", "")));
  EXPECT_EQ(parsed.response->getTotal(), 9);
  EXPECT_TRUE(parsed.response->queryTimedOut());
  EXPECT_FLOAT_EQ(parsed.response->getDuration(), 0.25f);
  EXPECT_EQ(str(parsed.response->getClient()), "c1");
}

// A field with a value is a weighted target, one without is reply text; a
// numeric marker does not cut the text, and a field without text adds
// nothing, its weight included.
TEST(MappingQueryResponseParserTest, FieldsKeepTheirTextAndOnlyTheirOwnWeight) {
  // The order counts: the field after follows the empty one directly, so a weight of 0.25 left
  // over from the empty field would show up there.
  const std::string fields =
      "<field name='output' value='0.5'>auto</field>"
      "<field name='plain'>car</field>"
      "<field name='cut'>be<numeric>7</numeric>fore</field>"
      "<field name='empty' value='0.25'></field>"
      "<field name='after'>text</field>";
  Parsed parsed = parse(docsetOf(entry("alias", "car", fields)));
  ASSERT_TRUE(parsed.complete) << parsed.message;
  IQXDoc& doc = *parsed.docs()[0];
  // A cast to a reference throws when the type does not fit, so the test fails here rather than
  // going on with a null pointer.
  auto& entryDoc = dynamic_cast<CQXDoc&>(doc);
  const std::string xml = docfixtures::written(doc);
  // The weight 0.5 is written in exponent form with seven decimals.
  EXPECT_NE(xml.find("<field name=\"output\" type=\"mapping\" value=\"5.0000000E-001\""),
            std::string::npos)
      << xml;
  EXPECT_EQ(str(entryDoc.getResponseFieldText("plain")), "car");
  EXPECT_EQ(str(entryDoc.getResponseFieldText("cut")), "before");
  EXPECT_FALSE(doc.fieldExists("empty"));
  EXPECT_EQ(str(entryDoc.getResponseFieldText("after")), "text");
  // Looks for 0.25 in the same exponent form; it must not appear anywhere in the written document.
  EXPECT_EQ(xml.find("2.5000000E-001"), std::string::npos) << xml;
}

TEST(MappingQueryResponseParserTest, EntriesOfOneKeyAreAllKept) {
  Parsed parsed = parse(docsetOf(entry("alias", "car", "") + entry("alias", "car", "")));
  ASSERT_TRUE(parsed.complete) << parsed.message;
  EXPECT_EQ(parsed.docs().size(), 2u);
}

// In these replies the failure comes while a doc is being opened or is still open. The last one
// simply ends in the middle of a field.
TEST(MappingQueryResponseParserTest, BadRepliesStopTheParseAndLeakNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<r><docset><doc score='1'/></docset></r>", "doc element missing key attribute."},
      {"<r><docset><doc key='k'><field>x</field></doc></docset></r>",
       "field element missing name attribute."},
      {"<r><docset><doc key='k'><doc key='j'/></doc></docset></r>",
       "doc element inside doc element."},
      {"<r><docset><doc key='k'><field name='bad name!'>x</field></doc></docset></r>",
       "field bad name! refused: "},
      {"<r><docset><doc key='k'><field name='a'>x", ""},
  };
  for (const auto& [reply, message] : cases) {
    SCOPED_TRACE(reply);
    Parsed parsed = parse(reply);
    EXPECT_FALSE(parsed.complete);
    // Compares the beginning of the message only, because a refused field name is followed by a
    // reason that the table does not spell out.
    EXPECT_EQ(parsed.message.rfind(message, 0), 0u) << parsed.message;
    // An entry joins the set once it is complete, so the half-read one must not be found there.
    EXPECT_TRUE(parsed.docs().empty());
  }
}

}  // namespace

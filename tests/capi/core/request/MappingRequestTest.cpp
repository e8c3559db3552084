/*
 * Tests the two requests for mapping entries (aliases, best bets, parameters): one lists them with
 * a query on the mappings collection, the other defines or deletes them by sending a set. The
 * command text is checked first without a node, then whole exchanges run against scripted nodes
 * and the replies are read back into typed entries. A delete is a define whose entries carry a
 * delete mark, and adding a parameter entry to a set makes a request of its own. Entries that fail
 * conversion surface as an exception after the exchange.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXMappingDoc.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/CQXParameterDoc.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXMappingIndexRequest.h"
#include "capi/core/request/CQXMappingQueryRequest.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/capi/core/DocFixtures.h"
#include "tests/support/ScriptedNode.h"

namespace {

using BRSearchUtil::HandshakeSettings;
using BRSearchUtil::String;
using testsupport::ScriptedNode;

constexpr const char* kWord = "GREETS";
constexpr const char* kKey = "m4pK3y00";
constexpr const char* kGreeting = "GREETS node ready\n";
// Repeats the text of kKey between "KEY " and a blank, so the two constants have to change
// together.
constexpr const char* kPrefix = "KEY m4pK3y00 ";
constexpr const char* kDefineReply =
    "<r><request type='DEFINE'/><DEFINE type='DEFINE' total='1' transactionID='0_0_0'/></r>";

// Takes pointer and length, so a null character inside the text would stay in the result instead
// of ending it.
std::string str(const String& text) { return std::string(text, text.getLength()); }

class MappingRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HandshakeSettings::setAcknowledgementWord(kWord);
    HandshakeSettings::setRequestKey(kKey);
    // This value is global and outlives a test, so each test sets it to 0 rather than taking over
    // what ran before.
    apiGlobals.setSearchableTimeout(0);
  }
  void TearDown() override { HandshakeSettings::clearOverrides(); }

  std::unique_ptr<IQXConnection> connectionTo(const ScriptedNode& node) {
    return CQXSingleHostConFactory::getFactory(ScriptedNode::host(), node.port())->getConnection();
  }
};

TEST_F(MappingRequestTest, ListCommandsHoldTheirClausesInOrder) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    void (*configure)(CQXMappingQueryRequest&);
    CQXMappingQueryRequest::Query query;
    const char* command;
  };
  auto none = [](CQXMappingQueryRequest&) {};
  // The third value of a query is matched with EXACT and the fourth without it, as in output:"42"
  // beside output:"doc 42". The fifth is the namespace. Empty values leave out their clause, and
  // so does the single blank in the first row. The last value, "--", leaves no trace in any of
  // these commands.
  const std::vector<Case> cases = {
      {"type only",
       none,
       {"alias", "input", " ", "", "", "--"},
       "COLLECTION mappings @type:alias PRINT FIELDS *"},
      {"input and namespace",
       none,
       {"alias", "input", "car", "", "ns1", "--"},
       "COLLECTION mappings @type:alias AND EXACT input:\"car\" AND EXACT namespace:\"ns1\""
       " PRINT FIELDS *"},
      {"best bets of a target",
       none,
       {"bestbet", "output", "42", "doc 42", "", "--"},
       "COLLECTION mappings @type:bestbet AND EXACT output:\"42\" AND output:\"doc 42\""
       " PRINT FIELDS *"},
      {"custom and time-out",
       [](CQXMappingQueryRequest& r) {
         // The time-out is set first but written after custom:true, so the command's order does
         // not follow the order of the calls. In the next row a lower bound of 0 counts as set and
         // gives the open range results[0-].
         r.setServerTimeout(30);
         r.setCustomOnly();
       },
       {"alias", "input", "", "", "", "--"},
       "COLLECTION mappings @type:alias AND custom:true timeout 30 PRINT FIELDS *"},
      {"lower bound alone",
       [](CQXMappingQueryRequest& r) { r.setResultLowerBound(0); },
       {"alias", "input", "", "", "", "--"},
       "COLLECTION mappings @type:alias PRINT FIELDS * results[0-]"},
      {"quote in a value",
       none,
       {"alias", "input", "a\"b", "", "", "--"},
       "COLLECTION mappings @type:alias AND EXACT input:\"a \\~ &quot; \\~ b\" PRINT FIELDS *"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Building the command needs no connection, so null will do here. A quote inside a value does
    // not end it: a"b is written as a \~ &quot; \~ b within the quotes.
    CQXMappingQueryRequest request(nullptr);
    row.configure(request);
    EXPECT_EQ(str(request.buildCommand(row.query)), row.command);
  }
}

// Values that would change the command are refused before anything is sent.
TEST_F(MappingRequestTest, UnsafeTypesAndValuesAreRefusedBeforeSending) {
  ScriptedNode node(ScriptedNode::answering(kGreeting, "<r/>"));
  auto connection = connectionTo(node);
  CQXMappingQueryRequest request(connection.get());
  // Each row holds type, value and namespace. The types try to bring in a further condition, a
  // quote or a closing parenthesis; the control bytes 0x01 and 0x7f stand in the value and in the
  // namespace.
  const std::vector<std::vector<std::string>> refused = {{"alias OR x", "car", ""},
                                                         {"al\"ias", "car", ""},
                                                         {"alias)", "car", ""},
                                                         {"alias", "ca\x01r", ""},
                                                         {"alias", "car", "n\x7f"}};
  for (const auto& row : refused) {
    EXPECT_THROW(request.listMappings(row[0].c_str(), row[1].c_str(), row[2].c_str()),
                 EQXIllegalArgumentException);
  }
  // The fourth argument is checked as well. This test asks only for EQXAPIException here, not for
  // the exception type named above.
  EXPECT_THROW(request.listMappings("alias", "car", "", "english"), EQXAPIException);
  EXPECT_EQ(node.connectionCount(), 0);
}

// The reply's entries come back as mapping entries of their type.
TEST_F(MappingRequestTest, ListReadsTheEntriesOfTheReply) {
  const std::string reply =
      "<r><request duration='0.5'/><results total='2' matches='2' first='0' last='1'/><docset>"
      "<doc key='k' score='0.75'><field name='@type'>alias</field><field name='input'>car</field>"
      "<field name='namespace'>ns1</field><field name='output' value='0.5'>auto</field></doc>"
      "<doc key='k2'><field name='@type'>unknown</field><field name='input'>x</field>"
      "<field name='namespace'>ns1</field></doc></docset></r>";
  ScriptedNode node(ScriptedNode::answering(kGreeting, reply));
  auto connection = connectionTo(node);
  CQXMappingQueryRequest request(connection.get());
  auto response = request.listMappings("alias", "car", "ns1");
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  // rfind with position 0 looks at the start of the text only, so a result of 0 means that the
  // command begins with this prefix.
  EXPECT_EQ(node.received()[0].rfind(
                std::string(kPrefix) + "COLLECTION mappings @type:alias AND EXACT", 0),
            0u);
  EXPECT_EQ(response->getTotal(), 2);
  // docs is a reference and not a copy, so the response has to stay alive while the entries are
  // read.
  IQXDocSet& docs = *response->getDocSet();
  ASSERT_EQ(docs.size(), 2);
  auto entries = docs.getIterator();
  IQXDoc& alias = entries->next();
  EXPECT_NE(dynamic_cast<CQXAliasDoc*>(&alias), nullptr);
  EXPECT_EQ(str(alias.getField("output")), "auto");
  // The key is put together from type, input and namespace; the key='k' of the reply does not
  // appear in it.
  EXPECT_EQ(str(alias.getKey().toString()), "alias,car,ns1");
  IQXDoc& plain = entries->next();
  // A type that is not known still yields an entry, as a plain mapping entry without the alias
  // class.
  EXPECT_EQ(dynamic_cast<CQXAliasDoc*>(&plain), nullptr);
  EXPECT_NE(dynamic_cast<CQXMappingDoc*>(&plain), nullptr);
}

TEST_F(MappingRequestTest, DefineSendsTheSetAndDeleteMarksEveryEntry) {
  CQXMappingDocSet set;
  set.addAliasDoc("car", "ns1").addSynonym("auto");
  const std::string xml = docfixtures::written(set);
  {
    ScriptedNode node(ScriptedNode::answering(kGreeting, kDefineReply));
    auto connection = connectionTo(node);
    CQXMappingIndexRequest request(connection.get());
    auto response = request.define(set);
    EXPECT_EQ(str(response->getRequestType()), "DEFINE");
    ASSERT_TRUE(node.waitForFinished(1, 5000));
    EXPECT_EQ(node.received()[0], std::string(kPrefix) + "DEFINE\n" + xml + "\n");
  }
  ScriptedNode node(ScriptedNode::answering(kGreeting, kDefineReply));
  auto connection = connectionTo(node);
  CQXMappingIndexRequest request(connection.get());
  // The mark goes into the caller's own entries, as the next check shows. The set therefore stays
  // marked after the call, and sending it again with define would send the delete marks too.
  request.deleteMappings(set);
  EXPECT_EQ(str(set.getIterator()->next().getField("delete")), "true");
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_NE(node.received()[0].find("<field name=\"delete\">"), std::string::npos);

  CQXMappingDocSet empty;
  ScriptedNode again(ScriptedNode::answering(kGreeting, kDefineReply));
  auto second = connectionTo(again);
  // An empty set is still sent, as a DEFINE with an empty docset, so the caller gets a normal
  // exchange.
  CQXMappingIndexRequest(second.get()).deleteMappings(empty);
  ASSERT_TRUE(again.waitForFinished(1, 5000));
  EXPECT_EQ(again.received()[0], std::string(kPrefix) + "DEFINE\n<docset>\n</docset>\n");
}

// An entry that cannot be converted is reported after the exchange, with the
// response, instead of a define that looks complete.
TEST_F(MappingRequestTest, DefineReportsEntriesThatFailedConversion) {
  CQXMappingDocSet set;
  set.addAliasDoc("car", "ns1");
  auto bad = std::make_unique<docfixtures::DocWithBadField>("Text could not be extracted");
  bad->setId("b");
  bad->setType("t");
  set.insertDoc(std::move(bad));
  ScriptedNode node(ScriptedNode::answering(kGreeting, kDefineReply));
  auto connection = connectionTo(node);
  CQXMappingIndexRequest request(connection.get());
  try {
    request.define(set);
    ADD_FAILURE() << "no exception";
  } catch (EQXIndexRequestConvertException& e) {
    // The alias entry is at position 0, so the list names the bad document as 1.
    EXPECT_EQ(e.getFailedDocs(), std::vector<uint32_t>{1});
    auto response = e.getIndexResponse();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(str(response->getRequestType()), "DEFINE");
  }
}

TEST_F(MappingRequestTest, ParameterEntryIsReadFromTheServer) {
  const std::string reply =
      "<r><docset><doc key='k'><field name='@type'>parameter</field>"
      "<field name='input'>maxHits</field><field name='namespace'>system</field>"
      "<field name='output'>10</field><field name='hardmin'>1</field>"
      "<field name='hardmax'>100</field></doc></docset></r>";
  ScriptedNode node(ScriptedNode::answering(kGreeting, reply));
  auto connection = connectionTo(node);
  CQXMappingDocSet set;
  // Adding the entry sends a query over the connection and fills the entry from the reply. Only
  // the name is passed in; the namespace "system", the value 10 and the upper limit 100 come from
  // the node.
  IQXMappingDoc& parameter = set.addParameterDoc("maxHits", *connection);
  EXPECT_EQ(parameter.getValue(), 10u);
  EXPECT_EQ(parameter.getHardMax(), 100u);
  EXPECT_EQ(str(parameter.getNameSpace()), "system");
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_EQ(node.received()[0].rfind(
                std::string(kPrefix) + "COLLECTION mappings @type:parameter AND EXACT", 0),
            0u);

  ScriptedNode emptyNode(ScriptedNode::answering(kGreeting, "<r><docset/></r>"));
  auto emptyConnection = connectionTo(emptyNode);
  try {
    set.addParameterDoc("nothing", *emptyConnection);
    ADD_FAILURE() << "no exception";
  } catch (const EQXIllegalArgumentException& e) {
    EXPECT_STREQ(e.getMessage(), "Parameter nothing does not exist in the Search Server.");
  }
  // The failed lookup leaves no half-made entry behind: the set still holds just maxHits.
  EXPECT_EQ(set.size(), 1);
}

}  // namespace

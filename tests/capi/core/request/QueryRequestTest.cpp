/*
 * Tests how a query request writes its command and reads the reply. Most tests need no connection:
 * they call setters, build the text and compare it character for character, including the double
 * blanks between clauses. They also pin down that a refused name or locale throws in the setter
 * and leaves the command as it was. The exchange tests at the end send the command to a scripted
 * node, read documents and groups from the reply, and check that a failed reply closes the
 * connection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/request/CQXQueryRequest.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/query/CQXInternalQuery.h"
#include "capi/query/IQXAnalysis.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/TempDir.h"

namespace {

using BRSearchUtil::String;
using testsupport::ScriptedNode;

// An analysis that always returns the text it was given. Requests take it by address, so a test
// keeps it alive for as long as the command is built or sent.
class FixedAnalysis : public IQXAnalysis {
 public:
  explicit FixedAnalysis(const char* text) : text(text) {}
  String getAnalysisString() override { return text; }

 private:
  String text;
};

// A query that also reports what the user typed.
class TypedQuery : public CQXInternalQuery {
 public:
  // In typed(typed) the outer name is the member and the inner one the parameter.
  TypedQuery(const char* text, const char* typed) : CQXInternalQuery(text), typed(typed) {}
  String getUserQuery() override { return typed; }

 private:
  String typed;
};

// Builds the text without sending it, which is why the tests below can pass a null connection.
std::string commandOf(CQXQueryRequest& request) {
  String text;
  request.buildRequestString(text);
  return std::string(text);
}

struct BuildCase {
  const char* name;
  // A std::function rather than a function pointer, because some rows capture the analyses
  // declared in the test.
  std::function<void(CQXQueryRequest&)> configure;
  const char* command;
};

TEST(QueryRequestTest, WritesItsClausesInOrder) {
  FixedAnalysis clusterA("CLUSTER a");
  FixedAnalysis clusterB("CLUSTER b");
  // The clauses always come out as alias block, query, time-out, RESULTS, PRINT with its parts,
  // log. Several depend on each other: an alias block needs both a name and entries, a sort needs
  // a field, and an upper bound with an analysis loses its RESULTS clause and stays only as
  // results[10] behind PRINT.
  const BuildCase buildCases[] = {
      {"no option", [](CQXQueryRequest&) {}, "q"},
      {"every clause",
       [](CQXQueryRequest& r) {
         // A weight goes in brackets before its field, so 2.0 for title gives [2]title. showKWICs
         // without an argument writes 15.
         r.setFieldAlias("all");
         r.addFieldAliasEntry("title", 2.0f);
         r.addFieldAliasEntry("body", 1.0f);
         r.setServerTimeout(30);
         r.setResultUpperBound(10);
         r.addResultField("title");
         r.showKWICs();
         r.addLogInfo("k", "v");
       },
       " ( FIELDALIAS all,[2]title,[1]body ) q timeout 30 RESULTS 10 PRINT  FIELDS title "
       "results[10] KWIC 15 <log><k>v</k></log>"},
      {"upper bound with an analysis",
       [&](CQXQueryRequest& r) {
         r.setResultUpperBound(10);
         r.addAnalysis(&clusterA);
       },
       "q CLUSTER a  PRINT  results[10]"},
      {"two analyses",
       [&](CQXQueryRequest& r) {
         r.addAnalysis(&clusterA);
         r.addAnalysis(&clusterB);
       },
       "q CLUSTER a  CLUSTER b "},
      {"lower bound alone", [](CQXQueryRequest& r) { r.setResultLowerBound(5); },
       "q PRINT  results[5-]"},
      {"both bounds",
       [](CQXQueryRequest& r) {
         // With both bounds set the upper one is written twice, as RESULTS 9 and as the end of
         // results[2-9]. A lower bound alone gives the open range results[5-].
         r.setResultLowerBound(2);
         r.setResultUpperBound(9);
       },
       "q RESULTS 9 PRINT  results[2-9]"},
      {"upper bound unset again",
       [](CQXQueryRequest& r) {
         r.setResultUpperBound(10);
         // Setting -1 takes the bound out again, but the PRINT that the first call brought in
         // remains.
         r.setResultUpperBound(-1);
       },
       "q PRINT "},
      {"ascending sort",
       [](CQXQueryRequest& r) { r.setLexicographicalOrderBy("title", "en US", 3, true); },
       "q LEXRANK title:\"en US\" 3  ASCENDING"},
      {"descending sort",
       [](CQXQueryRequest& r) { r.setLexicographicalOrderBy("title", "en US", 3, false); },
       "q LEXRANK title:\"en US\" 3 "},
      {"sort without a field",
       [](CQXQueryRequest& r) { r.setLexicographicalOrderBy("", "en", 3, false); }, "q"},
      {"alias name without entries", [](CQXQueryRequest& r) { r.setFieldAlias("all"); }, "q"},
      {"alias entries without a name", [](CQXQueryRequest& r) { r.addFieldAliasEntry("t", 1.5f); },
       "q"},
      {"fields with a term limit",
       [](CQXQueryRequest& r) {
         r.addResultField("a");
         r.addResultField("b");
         r.setMaxTermsPerField(4);
       },
       "q PRINT  FIELDS a,b TERMS 4"},
      {"any field and a field list",
       [](CQXQueryRequest& r) {
         // The star passes the check on names, and a single call may carry several names parted by
         // commas.
         r.addResultField("*");
         r.addResultField("title,body");
       },
       "q PRINT  FIELDS *,title,body"},
      {"excerpt window", [](CQXQueryRequest& r) { r.showKWICs(20); }, "q PRINT  KWIC 20"},
      {"escaped log value", [](CQXQueryRequest& r) { r.addLogInfo("q", "a<b&c>\"d"); },
       "q <log><q>a&lt;b&amp;c>&quot;d</q></log>"},
      {"cleared log",
       [](CQXQueryRequest& r) {
         r.addLogInfo("q", "v");
         r.clearLogInfo();
       },
       "q"},
  };
  for (const BuildCase& c : buildCases) {
    CQXInternalQuery query("q");
    // Settings add up within a request, so each row gets a new one.
    CQXQueryRequest request(nullptr, &query);
    c.configure(request);
    EXPECT_EQ(commandOf(request), c.command) << c.name;
  }
}

// A request built again, as one executed again is, still carries what the
// user typed once, after the entries that were added meanwhile.
TEST(QueryRequestTest, EachCommandCarriesTheUserQueryOnce) {
  // The line feed in the typed text must not reach the command, where a line end closes the
  // request. It turns into a blank.
  TypedQuery query("q", "red\nshoes");
  CQXQueryRequest request(nullptr, &query);
  EXPECT_EQ(commandOf(request), "q <log><userQuery>red shoes</userQuery></log>");
  EXPECT_EQ(commandOf(request), "q <log><userQuery>red shoes</userQuery></log>");
  // The new entry comes before userQuery although a command with userQuery was built earlier. A
  // build must therefore not store the user query among the entries, or it would appear first, and
  // twice.
  request.addLogInfo("k", "v");
  EXPECT_EQ(commandOf(request), "q <log><k>v</k><userQuery>red shoes</userQuery></log>");
  // Clearing removes the entries only; the user query comes from the query object and is back in
  // the next command.
  request.clearLogInfo();
  EXPECT_EQ(commandOf(request), "q <log><userQuery>red shoes</userQuery></log>");
}

TEST(QueryRequestTest, LogKeysAreTrimmedAndValuesLoseTheirLineBreaks) {
  // Blanks around the key are cut off. In the value each line break becomes a blank, even the last
  // one, so "a\nb\r" ends in a blank.
  const CQXLogAttribute attribute("  k ", "a\nb\r");
  EXPECT_EQ(std::string(attribute.getKey()), "k");
  EXPECT_EQ(std::string(attribute.getValue()), "a b ");
  EXPECT_EQ(std::string(CQXLogAttribute("", "v").toString()), "<>v</>");
  try {
    // Blanks at the ends are trimmed, but one inside the key is refused, because the key becomes
    // an element name in the log.
    const CQXLogAttribute refused("a b", "v");
    ADD_FAILURE() << "a key with a blank was taken";
  } catch (const EQXIllegalArgumentException& e) {
    EXPECT_STREQ(e.getMessage(), "key may not contain whitespace");
  }
}

TEST(QueryRequestTest, ABlankOrUnknownSortLocaleIsASyntaxError) {
  CQXInternalQuery query("q");
  CQXQueryRequest request(nullptr, &query);
  const std::pair<const char*, const char*> cases[] = {
      {"   ", "Locale string cannot be blank"},
      {"", "Locale string cannot be blank"},
      {"en@x=", "Locale \"en@x=\" formatted improperly"},
  };
  for (const auto& [locale, message] : cases) {
    try {
      // These locales end in a syntax exception. A quote or a control byte in the locale ends in
      // an illegal argument exception instead, as the next test shows, so a caller that handles
      // bad locales has to expect both.
      request.setLexicographicalOrderBy("title", locale, 1, true);
      ADD_FAILURE() << "locale <" << locale << "> was taken";
    } catch (const EQXSyntaxException& e) {
      EXPECT_STREQ(e.getMessage(), message);
    }
  }
  // One request took all the refused calls and still has no LEXRANK clause, although the field
  // name itself was valid.
  EXPECT_EQ(commandOf(request), "q");
}

// Names that would end the command or change its meaning are refused where
// they are set, and the request stays as it was.
TEST(QueryRequestTest, UnsafeNamesAreRefusedAndChangeNothing) {
  // The values try to close the alias block, add a condition, start a new line or end a quoted
  // locale. The blank in "en US" is allowed in a locale, but the tab in "en\tUS" is not.
  const std::pair<const char*, std::function<void(CQXQueryRequest&)>> cases[] = {
      {"result field with parentheses", [](auto& r) { r.addResultField("t) OR (x"); }},
      {"result field with a blank", [](auto& r) { r.addResultField("a b"); }},
      {"result field with a line feed", [](auto& r) { r.addResultField("a\nKEY"); }},
      {"alias name", [](auto& r) { r.setFieldAlias("all ) x ( "); }},
      {"alias entry", [](auto& r) { r.addFieldAliasEntry("ti\"tle", 1.0f); }},
      {"sort field", [](auto& r) { r.setLexicographicalOrderBy("t) x", "en", 1, true); }},
      {"sort locale with a quote",
       [](auto& r) { r.setLexicographicalOrderBy("title", "en\" 3 x", 1, true); }},
      {"sort locale with a control byte",
       [](auto& r) { r.setLexicographicalOrderBy("title", "en\tUS", 1, true); }},
      {"log key with a tab", [](auto& r) { r.addLogInfo("k\tx", "v"); }},
      {"log key with a quote", [](auto& r) { r.addLogInfo("k\"", "v"); }},
  };
  for (const auto& [name, call] : cases) {
    CQXInternalQuery query("q");
    CQXQueryRequest request(nullptr, &query);
    EXPECT_THROW(call(request), EQXIllegalArgumentException) << name;
    // The throw alone is not enough: the command is built again to show that nothing was stored
    // before the check failed.
    EXPECT_EQ(commandOf(request), "q") << name;
  }
}

class QueryRequestExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BRSearchUtil::HandshakeSettings::setAcknowledgementWord("BASALT");
    BRSearchUtil::HandshakeSettings::setRequestKey("K3yK3yK3");
  }
  void TearDown() override { BRSearchUtil::HandshakeSettings::clearOverrides(); }

  // A request over a fresh connection to the node.
  CQXQueryRequest& requestTo(ScriptedNode& node) {
    // The request gets a bare pointer, so the fixture holds the connection. Each call replaces
    // both objects, and a reference returned earlier is no longer valid then.
    connection =
        CQXSingleHostConFactory::getFactory(ScriptedNode::host(), node.port())->getConnection();
    request = std::make_unique<CQXQueryRequest>(connection.get(), &query);
    return *request;
  }

  // Declared before the request that gets its address. Members are destroyed in reverse order, so
  // the request goes first.
  CQXInternalQuery query{"q"};
  std::unique_ptr<IQXConnection> connection;
  std::unique_ptr<CQXQueryRequest> request;
};

TEST_F(QueryRequestExchangeTest, SendsTheCommandAndReadsTheReplyIntoAResponse) {
  // The total is 2 while the set holds one document; the two are read separately. The membership
  // analysis='1' group='1' ties d1 to the first analysis that was added, which makes one printed
  // document in that group.
  const std::string reply =
      "<reply><results total='2'/><analysis numUncategorized='0' partial='false'>"
      "<group id='1' total='1' type='t' label='l'/></analysis><docset>"
      "<doc key='@id,@type' node='n1'><field name='@id'>d1</field>"
      "<groupMembership analysis='1' group='1'/></doc></docset></reply>";
  ScriptedNode node(ScriptedNode::answering("BASALT hello\n", reply));
  CQXQueryRequest& built = requestTo(node);
  FixedAnalysis clusterA("CLUSTER a");
  built.addAnalysis(&clusterA);
  built.addResultField("title");

  std::unique_ptr<IQXQueryResponse> response = built.execute();
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_EQ(node.received().at(0), "KEY K3yK3yK3 q CLUSTER a  PRINT  FIELDS title\n");
  EXPECT_EQ(response->getTotal(), 2);
  ASSERT_EQ(response->getDocSet()->size(), 1);
  // A second object with the same text finds the results, so they are looked up by the analysis
  // string and not by the address of the object that was added.
  FixedAnalysis sameA("CLUSTER a");
  ASSERT_EQ(response->getAnalysisResults(sameA).size(), 1u);
  EXPECT_EQ(response->getNumPrintedDocsInGroup(*response->getAnalysisResults(sameA)[0]), 1);
}

TEST_F(QueryRequestExchangeTest, AFailedReplyEndsInTheNamedExceptionWithNothingLeftOpen) {
  // The second reply breaks off inside an element. Its expected message stops at the common
  // opening, since the rest is the parser's own wording.
  const struct {
    const char* reply;
    std::string message;
  } cases[] = {
      {"<reply><docset><doc key='k' node='n'><doc key='k' node='n'/></doc></docset></reply>",
       "Error during response parsing: doc element inside doc element."},
      {"<reply><docset><doc key='k' node='n'><field name='x'>", "Error during response parsing: "},
      {"<reply><error>disk full</error></reply>", "Error reported by server: disk full"},
  };
  // Counted before any node exists. The last connection object is still held by the fixture when
  // the count is repeated, so the numbers agree only if the failure itself closed its descriptor.
  const int before = testsupport::openDescriptorCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    ScriptedNode node(ScriptedNode::answering("BASALT\n", c.reply));
    CQXQueryRequest& built = requestTo(node);
    try {
      built.execute();
      ADD_FAILURE() << "the reply was taken";
    } catch (const EQXAPIException& e) {
      // Compares only as many characters as the expected text has, so longer messages pass when
      // they begin with it.
      EXPECT_EQ(std::string(e.getMessage()).substr(0, c.message.size()), c.message);
    }
    EXPECT_FALSE(dynamic_cast<IQXConnectionImpl&>(*connection).isConnected());
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), before);
}

}  // namespace

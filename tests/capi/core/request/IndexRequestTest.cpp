/*
 * Tests the requests that change or profile a document set: add, delete, update, delete by query
 * and profile. Each test compares the bytes a scripted node received with the key, the command
 * word and the written set, then checks what the reply became. Two paths need more than one look:
 * a document that fails conversion is reported only after the exchange, and a change can be
 * followed by cluster status requests until its transaction ID shows up there. The cache of those
 * IDs and its clock are shared by the process, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXIndexRequest.h"
#include "capi/core/response/CQXDocsetTIDCache.h"
#include "capi/query/CQXInternalQuery.h"
#include "capi/query/CQXProfileQuery.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/capi/core/DocFixtures.h"
#include "tests/support/KitSuite.h"
#include "tests/support/ScriptedNode.h"

namespace {

using BRSearchUtil::HandshakeSettings;
using BRSearchUtil::IndexRecordID;
using testsupport::ScriptedNode;

constexpr const char* kWord = "GREETS";
constexpr const char* kKey = "1ndexK3y";
constexpr const char* kGreeting = "GREETS node ready\n";

// A request as the node receives it: the key, then the parts.
std::string keyed(std::initializer_list<std::string_view> parts) {
  // The parts are joined with nothing between them, so a caller has to pass blanks and line ends
  // itself, as in {"DELETE ", text, "\n\n"}.
  std::string request = std::string("KEY ") + kKey + " ";
  for (std::string_view part : parts) request += part;
  return request;
}

// The type serves as element name and as attribute, so "ADD" yields an <ADD type='ADD' ...>
// element. The totals are fixed: 2 documents and 7 terms, whatever the request held.
std::string indexReply(const char* type, const char* tid) {
  return std::string("<r><request type='") + type + "'/><" + type + " type='" + type +
         "' total='2' transactionID='" + tid + "'/><numTerms total='7'/></r>";
}

// Only docset-tid varies. It is the ID that the waiting test moves from 2_1_299 to 2_1_300 to let
// a change show up.
std::string clusterReply(const char* docsetTID) {
  return std::string(
             "<c><cluster-status query-state='complete' index-state='complete' "
             "lexicon-tid='0_1_0' latest-checkpoint-tid='0_1_0' cluster-home='h' docset-tid='") +
         docsetTID + "'/></c>";
}

// The key clauses of a profile are English terms, tokenized by the kit.
class IndexRequestTest : public testsupport::KitSuite {
 protected:
  void SetUp() override {
    HandshakeSettings::setAcknowledgementWord(kWord);
    HandshakeSettings::setRequestKey(kKey);
    // The cache is a single instance, so an ID fetched by an earlier test could otherwise spare a
    // request that this test counts.
    CQXDocsetTIDCache::instance().clear();
  }
  void TearDown() override {
    HandshakeSettings::clearOverrides();
    // The waiting test installs a clock whose functions refer to a local variable of that test.
    // The wall clock has to come back here, or a later test would read a variable that is gone.
    CQXDocsetTIDCache::instance().setClock(CQXDocsetTIDCache::wallClock());
    CQXDocsetTIDCache::instance().clear();
  }

  std::unique_ptr<IQXConnection> connectionTo(const ScriptedNode& node) {
    return CQXSingleHostConFactory::getFactory(ScriptedNode::host(), node.port())->getConnection();
  }
};

TEST_F(IndexRequestTest, ChangesSendTheirWordAndTheDocSet) {
  struct Case {
    int mode;  // -1 add, -2 delete, else an update mode
    const char* word;
  };
  // Mode 7 is none of the three update modes and yields an empty word, so the line end follows the
  // key directly and the set is sent all the same.
  const std::vector<Case> cases = {{-1, "ADD"},         {-2, "DELETEDOCSET"},  {0, "UPDATE"},
                                   {1, "UPDATEADDALL"}, {2, "UPDATEEXISTING"}, {7, ""}};
  CQXDocSet docs;
  docs.add("d1", "web");
  docs.add("d2", "web");
  const std::string xml = docfixtures::written(docs);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.word);
    ScriptedNode node(ScriptedNode::answering(kGreeting, indexReply("ADD", "1_1_300")));
    auto connection = connectionTo(node);
    CQXIndexRequest request(connection.get());
    std::unique_ptr<IQXIndexResponse> response;
    if (row.mode == -1) {
      response = request.add(docs);
    } else if (row.mode == -2) {
      response = request.deleteDocSet(docs);
    } else {
      response = request.executeUpdate(docs, row.mode);
    }
    EXPECT_EQ(response->getNumTerms(), 7);
    ASSERT_TRUE(node.waitForFinished(1, 5000));
    EXPECT_EQ(node.received()[0], keyed({row.word, "\n", xml, "\n"}));
  }
}

TEST_F(IndexRequestTest, DeleteByQuerySendsTheQueryTextWithTwoLineEnds) {
  ScriptedNode node(ScriptedNode::answering(kGreeting, indexReply("DELETE", "1_1_300")));
  auto connection = connectionTo(node);
  CQXInternalQuery query("body:\"old\"");
  auto response = CQXIndexRequest(connection.get()).deleteByQuery(query);
  // The reply's "1_1_300" is read as the three numbers 1, 1 and 300.
  EXPECT_EQ(response->getTransactionID(), IndexRecordID(1, 1, 300));
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  EXPECT_EQ(node.received()[0], keyed({"DELETE ", std::string(query.getQueryString()), "\n\n"}));
}

// A document that cannot be converted is left out; the others are sent and
// the caller gets the response with the failed position.
TEST_F(IndexRequestTest, ConversionFailureComesAfterTheExchangeWithTheResponse) {
  CQXDocSet docs;
  docs.add("a", "web");
  auto bad = std::make_unique<docfixtures::DocWithBadField>("Text could not be extracted");
  bad->setId("b");
  bad->setType("web");
  // The set takes over the document, so bad is empty from here on and the test can reach the
  // document only through the set.
  docs.insertDoc(std::move(bad));
  docs.add("c", "web");
  ScriptedNode node(ScriptedNode::answering(kGreeting, indexReply("ADD", "1_1_300")));
  auto connection = connectionTo(node);
  try {
    CQXIndexRequest(connection.get()).add(docs);
    ADD_FAILURE() << "no conversion failure";
  } catch (EQXIndexRequestConvertException& e) {
    // Positions count from 0 in the order of insertion: a is 0, b is 1, c is 2.
    EXPECT_EQ(e.getFailedDocs(), (std::vector<uint32_t>{1}));
    EXPECT_NE(std::string(e.getMessage()).find("[doc id: b]"), std::string::npos);
    // An add that throws returns nothing, so the exception is the caller's only way to the
    // response.
    auto response = e.getIndexResponse();
    ASSERT_NE(response, nullptr);
    // The 2 is the total stated in the reply, not a count made on this side.
    EXPECT_EQ(response->getNumDocuments(), 2);
  }
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  const std::string sent = node.received()[0];
  EXPECT_NE(sent.find("<docset>"), std::string::npos);
  EXPECT_NE(sent.find("\nc\n"), std::string::npos) << sent;  // the third document
}

// The wait asks the cluster, once per second of a driven clock, until the
// change is there; the change is answered when the time is up all the same.
TEST_F(IndexRequestTest, WaitsUntilTheClusterHasTheChange) {
  std::atomic<std::int64_t> now{5000};
  // The first function tells the time, the second moves it on by one second instead of sleeping,
  // so a wait of nine seconds takes no real time.
  CQXDocsetTIDCache::instance().setClock({[&] { return now.load(); }, [&] { now += 1; }});
  struct Case {
    std::vector<const char*> clusterIDs;
    int wait;
    // Counts the change itself plus the fetches of the cluster status: three cluster IDs make 1 +
    // 3 = 4, and no wait at all leaves 1.
    std::size_t connections;
  };
  const std::vector<Case> cases = {
      {{"2_1_300"}, 5, 2},                        // there at once
      {{"2_1_299", "2_1_299", "2_1_300"}, 9, 4},  // each fetch lives two seconds
      {{"2_1_1"}, 2, 2},                          // never there: time is up
      {{}, -1, 1},                                // the global timeout, 0: no wait
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.wait);
    // The clock runs on from row to row. Clearing lets each row start without an ID fetched in the
    // row before, so its count of connections depends on its own replies alone.
    CQXDocsetTIDCache::instance().clear();
    // The first script answers the add and has to stay in front; the cluster replies follow in the
    // order in which the fetches use them up.
    std::vector<testsupport::NodeScript> scripts = {
        ScriptedNode::answering(kGreeting, indexReply("ADD", "2_1_300"))};
    for (const char* id : row.clusterIDs) {
      scripts.push_back(ScriptedNode::answering(kGreeting, clusterReply(id)));
    }
    ScriptedNode node(scripts);
    auto connection = connectionTo(node);
    CQXIndexRequest request(connection.get());
    request.setTimeToWaitUntilCompleted(row.wait);
    CQXDocSet docs;
    docs.add("d", "web");
    EXPECT_NE(request.add(docs), nullptr);
    ASSERT_TRUE(node.waitForFinished(static_cast<int>(row.connections), 5000));
    EXPECT_EQ(node.received().size(), row.connections);
    // Starts at 1 because entry 0 is the add.
    for (std::size_t i = 1; i < node.received().size(); ++i) {
      EXPECT_EQ(node.received()[i], keyed({"status cluster\n"}));
    }
  }
}

TEST_F(IndexRequestTest, ProfileAsksForThePairsOfTheDocSetAndReadsTheTags) {
  // The tags name clause positions counted from 0: t0 and t2 say that d1 matched the first and the
  // third clause. The missing t1 makes the check for clause 1 false.
  ScriptedNode node(ScriptedNode::answering(
      kGreeting,
      "<r><results total='1' matches='1' first='0' last='0'/><docset>"
      "<doc key='@id,@type' node='n1'><field name='@id'>d1</field><field name='@type'>web</field>"
      "<tag>t0</tag><tag>t2</tag></doc></docset></r>"));
  auto connection = connectionTo(node);
  CQXProfileQuery profile;
  profile.addClause(std::make_unique<CQXInternalQuery>("a:\"x\""));
  profile.addClause(std::make_unique<CQXInternalQuery>("b:\"y\""));
  profile.addClause(std::make_unique<CQXInternalQuery>("c:\"z\""));
  CQXDocSet docs;
  docs.add("d1", "web");
  docs.add("d9", "web");
  auto response = CQXIndexRequest(connection.get()).profileExisting(docs, profile);
  EXPECT_EQ(response->getTotal(), 1);
  EXPECT_TRUE(response->matchedQuery("d1", "web", 2));
  EXPECT_FALSE(response->matchedQuery("d1", "web", 1));
  EXPECT_FALSE(response->matchedQuery("d1", "web", 3));  // past the profile's clauses
  // d9 was asked for, as the sent text shows below, but has no entry in the reply. That reads as
  // no match rather than as an error.
  EXPECT_FALSE(response->matchedQuery("d9", "web", 0));  // not returned
  ASSERT_TRUE(node.waitForFinished(1, 5000));
  const std::string sent = node.received()[0];
  EXPECT_NE(sent.find(std::string(profile.getQueryString())), std::string::npos) << sent;
  EXPECT_NE(sent.find("d9"), std::string::npos) << sent;
  EXPECT_NE(sent.find(" timeout 0"), std::string::npos) << sent;
  // The profile stays the caller's and usable.
  EXPECT_EQ(profile.getTagCount(), 3);
}

}  // namespace

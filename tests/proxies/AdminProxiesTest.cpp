/*
 * Checks the administrative request proxies against a scripted node that replies with fixed XML. A
 * typical test opens a connection to the node, builds a request on it, executes it, then compares
 * the getters of the response with the XML and commandOf with the command the node received. Other
 * tests cover refused arguments, failed connections and the use of objects after Dispose.
 * Exception types are part of what is checked, and in many places the exact message too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/DelveException.h"
#include "proxies/PQXAdminRequest.h"
#include "proxies/PQXAdminRequests.h"
#include "proxies/PQXCheckpointRequest.h"
#include "proxies/PQXLogAnalysisRequest.h"
#include "proxies/PQXMaintenanceRequests.h"
#include "proxies/PQXTransactionID.h"
#include "tests/proxies/ProxyFixture.h"

namespace {

using namespace proxytest;
namespace basalt = com::brindle::basalt;
using basalt::exceptions::DelveCheckpointException;
using basalt::exceptions::DelveConnectException;
using bedrock::FrameworkString;
using bedrock::XPException;
using bedrock::XPIllegalArgumentException;
using bedrock::XPNullPointerException;

// A connection of some other implementation than the client's.
class ForeignConnection : public basalt::search::ISearchConnection {
 public:
  // The values are arbitrary: this class is used only where a constructor must refuse it for its
  // type.
  basalt::search::String GetHostName() override { return u"elsewhere"; }
  int GetPort() override { return 1; }
  void SetSoTimeout(int) override {}
  int GetSoTimeout() override { return 0; }
  void Close() override {}
  void Dispose() override {}
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AdminProxiesTest : public RequestProxyTest {};

// Each constructor refuses a null and a foreign connection in its own words.
TEST_F(AdminProxiesTest, ConstructorsRefuseNullAndForeignConnections) {
  using Make = std::function<void(const Connection&)>;
  // One row for each request class. A new request class needs a row here, with castIsInternal
  // choosing between XPException and XPIllegalArgumentException for a connection of the wrong
  // type.
  struct Case {
    const char* name;
    Make make;
    const char* nullMessage;  // null: a null connection fails like a foreign one
    bool castIsInternal;
    const char* castMessage;
  };
  // Shared by the rows whose constructors treat a wrong type as a bad argument; the checkpoint and
  // admin rows name their class in an internal error instead.
  const char* castToConnection = "Unable to cast connection reference to PQXConnection.";
  const std::vector<Case> cases = {
      {"status", [](const Connection& c) { search::PQXStatusRequest r(c); },
       "Attempt to construct a StatusRequest with a null connection reference.", false,
       castToConnection},
      {"cluster status", [](const Connection& c) { search::PQXClusterStatusRequest r(c); },
       "Attempt to construct a ClusterStatusRequest with a null connection reference.", false,
       castToConnection},
      {"set node status",
       [](const Connection& c) { search::PQXSetNodeStatusRequest r(c, u"run", u""); },
       "Attempt to construct a SetNodeStatusRequest with a null connection reference.", false,
       castToConnection},
      {"ping", [](const Connection& c) { search::PQXPingRequest r(c); },
       "Attempt to construct a PingRequest with a null connection reference.", false,
       castToConnection},
      {"purge", [](const Connection& c) { search::PQXPurgeRequest r(c); },
       "Attempt to construct a PurgeRequest with a null connection reference.", false,
       castToConnection},
      {"soft reset", [](const Connection& c) { search::PQXSoftResetRequest r(c); },
       "Attempt to construct a SoftResetRequest with a null connection reference.", false,
       castToConnection},
      {"log analysis",
       [](const Connection& c) { search::PQXLogAnalysisRequest r(c, 2008, 1, 1, 2008, 1, 31); },
       "Attempt to construct LogAnalysisRequest with null connection reference.", false,
       castToConnection},
      {"checkpoint", [](const Connection& c) { search::PQXCheckpointRequest r(c); }, nullptr, true,
       "Internal error: PQXCheckpointRequest constructed with an instance of ISearchConnection "
       "that is not a PQXConnection"},
      {"admin", [](const Connection& c) { search::searchinternal::PQXAdminRequest r(c); }, nullptr,
       true,
       "Internal error: PQXAdminRequest constructed with an instance of ISearchConnection that is "
       "not a PQXConnection"},
  };
  // A valid, non-null pointer, so only the cast to the client's own connection type can fail.
  const Connection foreign = std::make_shared<ForeignConnection>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Expects the outcome of a failed cast, whichever connection caused it, so the null check
    // below can reuse it.
    auto castFailure = [&](const Connection& con) {
      if (c.castIsInternal) {
        expectThrows<XPException>([&] { c.make(con); }, c.castMessage);
      } else {
        expectThrows<XPIllegalArgumentException>([&] { c.make(con); }, c.castMessage);
      }
    };
    castFailure(foreign);
    // For "status", null gives XPNullPointerException with its own text. For "checkpoint",
    // nullMessage is null, so a null connection must give the same XPException and text as the
    // foreign one.
    if (c.nullMessage != nullptr) {
      expectThrows<XPNullPointerException>([&] { c.make(nullptr); }, c.nullMessage);
    } else {
      castFailure(nullptr);
    }
  }
}

// Counts keep the sign of the node's ints: a negative one stays negative and
// an attribute missing from its element reads -1; the memory sizes are
// unsigned 64-bit numbers.
TEST_F(AdminProxiesTest, StatusTravelsThereAndBack) {
  // The reply mixes three cases on purpose: values that are present, a token_cache element without
  // its size, and no element at all for dead documents.
  auto node = answering(
      "<status><installDirectory>/opt/n</installDirectory><pid>4711</pid>"
      "<num_live_documents>-5</num_live_documents><token_cache/>"
      "<health-info docsetsize='7' total_physical='8589934592'/>"
      "<cluster-info name='n1' partition-id='2' node-status='run'/></status>");
  search::PQXStatusRequest request(connectionTo(*node));
  auto response = request.Execute();
  EXPECT_EQ(FrameworkString(u"/opt/n"), response->GetInstallDirectory());
  // The process id is handed out as text, not as a number.
  EXPECT_EQ(FrameworkString(u"4711"), response->GetProcessID());
  EXPECT_EQ(FrameworkString(u"n1"), response->GetNodeName());
  EXPECT_EQ(2, response->GetPartitionID());
  EXPECT_EQ(-5, response->GetNumLiveDocuments());
  // The element is there but has no size attribute, hence -1. The dead documents below have no
  // element in the reply and read 0, so the two kinds of absence must not be merged.
  EXPECT_EQ(-1, response->GetTokenCacheSize());
  EXPECT_EQ(0, response->GetNumDeadDocuments());
  EXPECT_EQ(7, response->GetDocsetSize());
  // This is 2 to the power 33, so it would be lost if the size passed through 32 bits anywhere.
  EXPECT_EQ(8589934592, response->GetTotalPhysicalMem());
  EXPECT_TRUE(response->GetErrorMessages().empty());
  EXPECT_EQ("status", commandOf(*node));
  response->Dispose();
  // Getters must throw after Dispose, not return the last values.
  EXPECT_THROW(response->GetNodeName(), XPNullPointerException);
}

// The nodes and ids of a cluster status are copies that outlive the response.
TEST_F(AdminProxiesTest, ClusterStatusNodesOutliveTheirResponse) {
  // Each state in the reply differs from its neighbour, so a getter that read the wrong attribute
  // or the wrong element would show up.
  auto node = answering(
      "<c><cluster-status query-state='complete' index-state='impaired' lexicon-tid='1_1_1' "
      "docset-tid='3_1_500' latest-checkpoint-tid='bad' cluster-home='/h'/>"
      "<partition query-state='partial' index-state='complete'>"
      "<node host='10.1.2.3' name='a' port='4000' state='run'/></partition></c>");
  search::PQXClusterStatusRequest request(connectionTo(*node));
  auto response = request.Execute();
  // Both are fetched before Dispose and examined after it; that order is the point of the test.
  auto nodes = response->GetNodeInfo();
  auto docset = response->GetClusterDocsetTID();
  // The partition says "partial", which maps to 1, while the cluster's own query state is
  // "complete". The next line expects 2 for "impaired".
  EXPECT_EQ(std::vector<int>{1}, response->GetPartitionQueryStates());
  EXPECT_EQ(2, response->GetClusterIndexState());
  // A malformed id gives an object that reports itself invalid, not a null pointer or an
  // exception.
  EXPECT_FALSE(response->GetLatestCheckpointTID()->isValid());
  // The docset has reached 3_1_500, so the earlier record 3_1_499 counts as searchable.
  EXPECT_TRUE(response->IsSearchable(
      std::make_shared<search::PQXTransactionID>(BRSearchUtil::IndexRecordID(3, 1, 499))));
  EXPECT_THROW(response->IsSearchable(nullptr), XPNullPointerException);
  response->Dispose();
  EXPECT_THROW(response->GetNodeInfo(), XPNullPointerException);

  ASSERT_EQ(1u, nodes.size());
  EXPECT_EQ(FrameworkString(u"a"), nodes[0]->GetName());
  EXPECT_EQ(FrameworkString(u"10.1.2.3"), nodes[0]->GetAddress());
  EXPECT_EQ(4000, nodes[0]->GetPort());
  // The partition element carries no number, and the node then reports partition 0.
  EXPECT_EQ(0, nodes[0]->GetPartition());
  EXPECT_EQ(FrameworkString(u"run"), nodes[0]->GetState());
  // The id must print in the same form in which the reply spelled it.
  EXPECT_EQ(FrameworkString(u"3_1_500"), docset->ToString());
}

TEST_F(AdminProxiesTest, PingAnswersOrFailsToConnect) {
  auto node = answering("<r/>");
  // A reply without any content is enough for a ping to succeed.
  search::PQXPingRequest(connectionTo(*node)).Execute();
  EXPECT_EQ("ping", commandOf(*node));

  int refusedPort = 0;
  {
    // The node lives only for this block. Once it is destroyed its port refuses connections, and
    // the number kept in refusedPort is one that was really in use.
    testsupport::ScriptedNode gone(testsupport::NodeScript{});
    refusedPort = gone.port();
  }
  // Stands outside the EXPECT_THROW, so building the connection and the request must succeed
  // although nobody listens; the failure belongs to Execute.
  search::PQXPingRequest refused(connectionTo(refusedPort));
  EXPECT_THROW(refused.Execute(), DelveConnectException);
}

TEST_F(AdminProxiesTest, SetNodeStatusSendsItsWordsAndReadsTheState) {
  auto node = answering("<r><admin success='true' state='readonly'/></r>");
  search::PQXSetNodeStatusRequest request(connectionTo(*node), u"readonly", u"durable");
  auto response = request.Execute();
  EXPECT_TRUE(response->WasSuccessful());
  EXPECT_EQ(FrameworkString(u"readonly"), response->State());
  // The two words follow the command name in the order of the constructor's arguments.
  EXPECT_EQ("setnodestatus readonly durable", commandOf(*node));
  // Null and empty differ: the null state is refused while it is being converted, whereas an empty
  // second word is an accepted argument in the constructor table above.
  expectThrows<XPNullPointerException>(
      [&] { search::PQXSetNodeStatusRequest(connectionTo(*node), nullptr, u""); },
      "Attempt to convert a null String");
  // The command is a line of words separated by spaces, so "read only" would arrive as two words.
  // The constructor refuses it, and Execute is never called.
  EXPECT_THROW(search::PQXSetNodeStatusRequest(connectionTo(*node), u"read only", u""),
               XPIllegalArgumentException);
}

// Create, restore and commit report a failed checkpoint; the progress of each
// node is read back by name.
TEST_F(AdminProxiesTest, CheckpointFailuresAndProgress) {
  auto failing = answering("<c><request_success>0</request_success></c>");
  search::PQXCheckpointRequest failed(connectionTo(*failing));
  // The node did answer, but with request_success 0, and that answer must become an exception. The
  // command recorded below shows that the request was sent all the same.
  EXPECT_THROW(failed.Create(), DelveCheckpointException);
  EXPECT_EQ("CHECKPOINT CREATE", commandOf(*failing));

  // This reply has no request_success element, and Commit still returns normally: only a reported
  // failure throws.
  auto progress = answering("<c><node name='n1' copied='10' total='40'/></c>");
  search::PQXCheckpointRequest request(connectionTo(*progress));
  auto response = request.Commit();
  EXPECT_EQ(10, response->GetNumBytesCopiedForNode(u"n1"));
  EXPECT_EQ(40, response->GetNumBytesTotalForNode(u"n1"));
  EXPECT_EQ(std::vector<FrameworkString>{u"n1"}, response->GetNodesInProcess());
  // A null node name fails while it is converted, with the same text as the null argument of
  // Restore below, so both fail before any lookup or command.
  expectThrows<XPNullPointerException>([&] { response->GetNumBytesTotalForNode(nullptr); },
                                       "Attempt to convert a null String");
  expectThrows<XPNullPointerException>([&] { request.Restore(nullptr); },
                                       "Attempt to convert a null String");
  response->Dispose();
  // The coordinator was never in the reply; what throws here is the use of a disposed response.
  EXPECT_THROW(response->GetCoordinator(), XPNullPointerException);
}

// A request keeps its connection's native object alive when the connection
// proxy is dropped, and fails cleanly once the connection was disposed.
TEST_F(AdminProxiesTest, RequestOutlivesADroppedConnectionButNotADisposedOne) {
  // The node holds a single script, for the one connection that this test expects to be made.
  auto node = std::make_unique<testsupport::ScriptedNode>(std::vector<testsupport::NodeScript>{
      testsupport::ScriptedNode::answering(kGreeting, "<r/>")});
  Connection dropped = connectionTo(*node);
  search::PQXPingRequest survivor(dropped);
  // Drops the test's own reference, so Execute works only if the request holds on to what it
  // needs.
  dropped.reset();
  survivor.Execute();

  Connection disposed = connectionTo(*node);
  search::PQXPurgeRequest purge(disposed);
  // Both requests are built while the connection is still usable, so the exceptions below come
  // from Execute and not from the constructors.
  search::searchinternal::PQXAdminRequest admin(disposed);
  disposed->Dispose();
  EXPECT_THROW(purge.Execute(), XPNullPointerException);
  EXPECT_THROW(admin.Execute(u"purge"), XPNullPointerException);
  // The disposed state shows through the request as well: its peer is null instead of pointing at
  // a released object.
  EXPECT_EQ(nullptr, purge.GetPeer());
  // Only the ping reached the node. The two requests on the disposed connection failed before they
  // opened one.
  EXPECT_EQ(1, node->connectionCount());
}

TEST_F(AdminProxiesTest, LogAnalysisWithoutEntriesGivesEmptyArrays) {
  // Only the per-day statistics are present; the lists of queries and missing logs have no element
  // at all and must come back empty, not fail.
  auto node = answering("<l><queries-per-day max='10.5' min='1' mean='4' stddev='0.25'/></l>");
  search::PQXLogAnalysisRequest request(connectionTo(*node), 2008, 1, 1, 2008, 1, 31);
  request.SetNumTopQueries(5);
  auto response = request.Execute();
  // The dates are sent as the numbers given to the constructor, without padding or shifting the
  // month. The space at the end is part of the expected command, so the comparison covers it.
  EXPECT_EQ("logAnalysis startdate 2008 1 1 enddate 2008 1 31 numtopqueries 5 ", commandOf(*node));
  EXPECT_TRUE(response->GetMostCommonQueries().empty());
  EXPECT_TRUE(response->GetMostCommonZeroResultsQueries().empty());
  EXPECT_TRUE(response->GetMissingLogs().empty());
  // Fetched twice, with one field checked from each copy, so the first call must not use up or
  // disturb the values for the second.
  const auto first = response->GetQueriesPerDayStats();
  const auto second = response->GetQueriesPerDayStats();
  EXPECT_FLOAT_EQ(10.5f, first._max);
  EXPECT_FLOAT_EQ(0.25f, second._stddev);
  // As with the node status, a space would split the argument into two words, so the setter
  // refuses it at once.
  EXPECT_THROW(request.SetQueryTag(u"two words"), XPIllegalArgumentException);
}

}  // namespace

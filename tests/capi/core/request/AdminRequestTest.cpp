/*
 * Runs the administrative requests (status, node state, checkpoint, log analysis) against scripted
 * nodes and compares the exact text that each node received. A test starts a node with its
 * greeting and reply, takes a connection to the node's port, executes the request and waits for
 * the node to finish before it reads what arrived. Further tests cover arguments that are refused
 * before sending, failures that come back as exceptions or as flags, and the detour through the
 * cluster status that finds a coordinator. The handshake word and key are process-wide settings,
 * set before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXAdminRequests.h"
#include "capi/core/request/CQXCheckpointRequest.h"
#include "capi/core/request/CQXLogAnalysisRequest.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/ScriptedNode.h"

namespace {

using BRSearchUtil::HandshakeSettings;
using testsupport::ScriptedNode;

constexpr const char* kWord = "GREETS";
constexpr const char* kKey = "adm1nK3y";
constexpr const char* kGreeting = "GREETS node ready\n";
constexpr const char* kCheckpointOK = "<c><request_success>1</request_success></c>";

// What the node received from one request: the command between key and line end.
std::string commandOf(const std::string& received) {
  const std::string prefix = std::string("KEY ") + kKey + " ";
  if (received.rfind(prefix, 0) != 0 || received.empty() || received.back() != '\n') {
    return "<malformed: " + received + ">";
  }
  // The prefix ends in a blank and the text in a line feed, so a text that passed the check is at
  // least one character longer than the prefix and the length cannot wrap below zero. A received
  // prefix + "ping\n" gives "ping".
  return received.substr(prefix.size(), received.size() - prefix.size() - 1);
}

// Taking the connection does not reach the node yet: the refusal test below calls this and still
// expects a connection count of 0. The caller owns the connection.
std::unique_ptr<IQXConnection> connectionTo(const ScriptedNode& node) {
  return CQXSingleHostConFactory::getFactory(ScriptedNode::host(), node.port())->getConnection();
}

// Only the second node carries isRestoreCoordinator, and it gets the given port. A lookup that
// simply took the first node would go to port 1 and miss the scripted coordinator.
std::string clusterWithCoordinator(int port) {
  return "<c><cluster-status query-state='complete' index-state='complete' lexicon-tid='0_1_0' "
         "docset-tid='0_1_0' latest-checkpoint-tid='0_1_0' cluster-home='h'/>"
         "<node host='127.0.0.1' name='plain' port='1' state='run'/>"
         "<node host='127.0.0.1' name='coord' port='" +
         std::to_string(port) + "' state='run' isRestoreCoordinator='1'/></c>";
}

class AdminRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This word has to match the first word of kGreeting, which the nodes send as their greeting.
    HandshakeSettings::setAcknowledgementWord(kWord);
    HandshakeSettings::setRequestKey(kKey);
  }
  void TearDown() override { HandshakeSettings::clearOverrides(); }
};

// Each request sends its command as it stands, and the sender ends it.
TEST_F(AdminRequestTest, EachRequestSendsItsCommand) {
  struct Case {
    std::function<void(IQXConnection*)> run;
    std::string command;
    std::string reply;
  };
  // Trailing blanks in the expected commands count: an empty durability leaves "setnodestatus run
  // " and a restore without a name leaves "CHECKPOINT RESTORE ". The reply has to fit the request
  // as well, since create and setnodestatus are given replies that report success.
  const std::vector<Case> cases = {
      {[](IQXConnection* c) { CQXStatusRequest(c).execute(); }, "status", "<s/>"},
      {[](IQXConnection* c) { CQXClusterStatusRequest(c).execute(); }, "status cluster", "<c/>"},
      {[](IQXConnection* c) { CQXSetNodeStatusRequest(c, "readonly", "durable").execute(); },
       "setnodestatus readonly durable", "<r><admin success='true' state='readonly'/></r>"},
      {[](IQXConnection* c) { CQXSetNodeStatusRequest(c, "run", "").execute(); },
       "setnodestatus run ", "<r><admin success='true' state='run'/></r>"},
      {[](IQXConnection* c) { CQXPingRequest(c).execute(); }, "ping", "<r/>"},
      {[](IQXConnection* c) { CQXPurgeRequest(c).execute(); }, "purge", "<r/>"},
      {[](IQXConnection* c) { CQXSoftResetRequest(c).execute(); }, "softreset", "<r/>"},
      {[](IQXConnection* c) { CQXAdminRequest(c).execute("raw (any) \"text\""); },
       "raw (any) \"text\"", "<r/>"},
      {[](IQXConnection* c) { CQXCheckpointRequest(c).create(false); }, "CHECKPOINT CREATE",
       kCheckpointOK},
      {[](IQXConnection* c) { CQXCheckpointRequest(c).create(true); }, "CHECKPOINT CREATE READONLY",
       kCheckpointOK},
      {[](IQXConnection* c) { CQXCheckpointRequest(c).restore(); }, "CHECKPOINT RESTORE ", "<c/>"},
      {[](IQXConnection* c) { CQXCheckpointRequest(c).restore("nightly"); },
       "CHECKPOINT RESTORE nightly", "<c/>"},
      {[](IQXConnection* c) { CQXCheckpointRequest(c).commit(); }, "CHECKPOINT COMMIT", "<c/>"},
      {[](IQXConnection* c) { CQXLogAnalysisRequest(c, {2004, 3, 1}, {2004, 3, 31}).execute(); },
       "logAnalysis startdate 2004 3 1 enddate 2004 3 31 numtopqueries 10 ", "<l/>"},
      {[](IQXConnection* c) {
         // The log directory is set before the tag, yet the command has the tag first: the order
         // of the clauses is fixed by the request, not by the calls. Without setNumTopQueries the
         // row above gets 10.
         CQXLogAnalysisRequest request(c, {2005, 12, 9}, {2006, 1, 2});
         request.setLogDir("/var/log/node");
         request.setQueryTag("web");
         request.setNumTopQueries(3);
         request.execute();
       },
       "logAnalysis startdate 2005 12 9 enddate 2006 1 2 numtopqueries 3 tag web logDir "
       "/var/log/node ",
       "<l/>"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.command);
    // A fresh node for each row keeps received() at one entry, so index 0 below is this row's
    // command.
    ScriptedNode node(ScriptedNode::answering(kGreeting, row.reply));
    auto connection = connectionTo(node);
    EXPECT_NO_THROW(row.run(connection.get()));
    ASSERT_TRUE(node.waitForFinished(1, 5000));
    ASSERT_EQ(node.received().size(), 1u);
    EXPECT_EQ(commandOf(node.received()[0]), row.command);
  }
}

// Values that would change the command's words are refused before anything
// is sent; an empty durability stays allowed.
TEST_F(AdminRequestTest, ValuesThatWouldBreakTheCommandAreRefused) {
  ScriptedNode node(ScriptedNode::answering(kGreeting, "<r/>"));
  auto connection = connectionTo(node);
  IQXConnection* c = connection.get();
  // The refusal comes at different points: the node status request throws in its constructor,
  // restore in the call that would send, and the log analysis in its setters, before any execute.
  const std::vector<std::function<void()>> refused = {
      [&] { CQXSetNodeStatusRequest(c, "run purge", "durable"); },
      [&] { CQXSetNodeStatusRequest(c, "run", "durable\nsoftreset"); },
      [&] { CQXSetNodeStatusRequest(c, "", "du\"rable"); },
      [&] { CQXCheckpointRequest(c).restore("a b"); },
      [&] { CQXCheckpointRequest(c).restore("x\x01"); },
      [&] { CQXLogAnalysisRequest(c, {}, {}).setQueryTag("web logDir /etc"); },
      [&] { CQXLogAnalysisRequest(c, {}, {}).setLogDir("/tmp\r\npurge"); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(refused[i](), EQXIllegalArgumentException);
  }
  // One count after the loop covers all rows, because they share the node and the connection.
  EXPECT_EQ(node.connectionCount(), 0);
}

TEST_F(AdminRequestTest, CheckpointFailuresAndNodeErrorsReachTheCaller) {
  {
    ScriptedNode node(ScriptedNode::answering(
        kGreeting,
        "<c><request_success>0</request_success><request_success_message>busy"
        "</request_success_message></c>"));
    auto connection = connectionTo(node);
    try {
      // commit turns a request_success of 0 into an exception and appends the node's message to
      // its own text, here "busy".
      CQXCheckpointRequest(connection.get()).commit();
      ADD_FAILURE() << "commit of a busy node succeeded";
    } catch (const EQXCheckpointException& e) {
      EXPECT_STREQ(e.getMessage(), "Unable to commit checkpoint: busy");
    }
  }
  {
    ScriptedNode node(ScriptedNode::answering(kGreeting, "<r><error>not now</error></r>"));
    auto connection = connectionTo(node);
    try {
      CQXPingRequest(connection.get()).execute();
      ADD_FAILURE() << "ping of a failing node succeeded";
    } catch (const EQXRequestException& e) {
      EXPECT_STREQ(e.getMessage(), "Error reported by server: not now");
    }
  }
  {
    // Abort and status read the flags themselves; a failed abort is no exception.
    ScriptedNode node(
        {ScriptedNode::answering(kGreeting, "<c/>"),
         ScriptedNode::answering(kGreeting, "<c><request_success>0</request_success></c>")});
    auto connection = connectionTo(node);
    // abort makes two exchanges, hence the two scripts: the first reply names no coordinator, so
    // the abort itself goes to the same node and gets the second reply.
    auto response = CQXCheckpointRequest(connection.get()).abort();
    EXPECT_FALSE(response->requestSuccess());
  }
}

// Abort and status look the coordinator up in the cluster status and go
// there; without one they stay on the request's own node.
TEST_F(AdminRequestTest, AbortAndStatusGoToTheCoordinator) {
  // The coordinator has to exist first, because its port is written into the cluster status that
  // the other node answers with.
  ScriptedNode coordinator(ScriptedNode::answering(kGreeting, kCheckpointOK));
  ScriptedNode own(ScriptedNode::answering(kGreeting, clusterWithCoordinator(coordinator.port())));
  auto connection = connectionTo(own);
  CQXCheckpointRequest request(connection.get());
  EXPECT_TRUE(request.status()->requestSuccess());
  ASSERT_TRUE(own.waitForFinished(1, 5000));
  ASSERT_TRUE(coordinator.waitForFinished(1, 5000));
  EXPECT_EQ(commandOf(own.received()[0]), "status cluster");
  EXPECT_EQ(commandOf(coordinator.received()[0]), "CHECKPOINT STATUS");

  // The first script answers the coordinator lookup and the second the abort. Swapping them would
  // give the lookup the checkpoint reply.
  ScriptedNode alone({ScriptedNode::answering(kGreeting, "<c/>"),
                      ScriptedNode::answering(kGreeting, kCheckpointOK)});
  auto lone = connectionTo(alone);
  CQXCheckpointRequest(lone.get()).abort();
  ASSERT_TRUE(alone.waitForFinished(2, 5000));
  // ASSERT, not EXPECT, so that a missing second command ends the test before received()[1] is
  // read.
  ASSERT_EQ(alone.received().size(), 2u);
  EXPECT_EQ(commandOf(alone.received()[0]), "status cluster");
  EXPECT_EQ(commandOf(alone.received()[1]), "CHECKPOINT ABORT");
}

}  // namespace

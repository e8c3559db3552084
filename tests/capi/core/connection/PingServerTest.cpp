/*
 * Pings scripted nodes and checks the whole exchange: the greeting must begin with the configured
 * word, then the ping goes out and the reply is read to its end. The word and the key are
 * process-wide settings, so the fixture sets them before each test and clears them afterwards.
 * Whatever the outcome, the connection must end up closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXBaseConnectionImpl.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/TempDir.h"

using BRSearchUtil::HandshakeSettings;
using testsupport::NodeScript;
using testsupport::NodeStep;
using testsupport::ScriptedNode;

namespace {

constexpr const char* kWord = "qwerty";

// A row with a null failure must succeed; for the others the exception's message must begin with
// the given text.
struct PingCase {
  const char* name;
  NodeScript script;
  const char* failure;  // the start of the message, or null for success
};

class PingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HandshakeSettings::setAcknowledgementWord(kWord);
    HandshakeSettings::setRequestKey("abcdefgh");
  }
  void TearDown() override { HandshakeSettings::clearOverrides(); }
};

TEST_F(PingServerTest, ChecksTheGreetingSendsPingAndReadsTheReplyToItsEnd) {
  const PingCase cases[] = {
      {"alive",
       {NodeStep::send("qwerty ready\n"), NodeStep::readLine(), NodeStep::send("<ok/>")},
       nullptr},
      {"wrong greeting",
       {NodeStep::send("hello there\n"), NodeStep::close()},
       "Invalid server acknowledgement (hello there)"},
      {"word later in the line",
       {NodeStep::send("say qwerty\n"), NodeStep::close()},
       "Invalid server acknowledgement (say qwerty)"},
      {"silent then closed", {NodeStep::close()}, "Unable to read server acknowledgement: "},
  };
  for (const PingCase& c : cases) {
    SCOPED_TRACE(c.name);
    int descriptors = testsupport::openDescriptorCount();
    ScriptedNode node(c.script);
    CQXBaseConnectionImpl connection(ScriptedNode::host(), node.port(), nullptr);
    if (c.failure == nullptr) {
      CQXClusterFailoverConFactory::pingServer(connection, 2e6f);
      // What the node received is looked at only once its script has finished, since the node
      // works on its own while the test runs.
      ASSERT_TRUE(node.waitForFinished(1, 2000));
      // No request key: the ping is the whole request.
      EXPECT_EQ(node.received().at(0), "ping\n");
    } else {
      try {
        CQXClusterFailoverConFactory::pingServer(connection, 2e6f);
        ADD_FAILURE() << "no exception";
      } catch (const EQXIOException& e) {
        EXPECT_EQ(std::string(e.getMessage()).rfind(c.failure, 0), 0u) << e.getMessage();
      }
    }
    EXPECT_FALSE(connection.isConnected());
    // The node's end of the connection must be closed too before descriptors are counted, or the
    // count could include it.
    node.waitForFinished(1, 2000);
    EXPECT_EQ(testsupport::openDescriptorCount(), descriptors + 2);  // the node's own two
  }
}

TEST_F(PingServerTest, WithoutAnAcknowledgementWordNothingIsConnected) {
  // Undoes the fixture's set-up, so no word is configured. The ping then fails with a request
  // exception rather than an I/O one, and the connection count of 0 shows that this is decided
  // before a socket is opened.
  HandshakeSettings::clearOverrides();
  ScriptedNode node(NodeScript{NodeStep::send("qwerty\n")});
  CQXBaseConnectionImpl connection(ScriptedNode::host(), node.port(), nullptr);
  EXPECT_THROW(CQXClusterFailoverConFactory::pingServer(connection, 1e6f), EQXRequestException);
  EXPECT_EQ(node.connectionCount(), 0);
}

}  // namespace

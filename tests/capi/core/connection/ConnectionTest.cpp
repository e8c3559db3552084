/*
 * Drives a single connection object against a scripted node on the loopback address. The tests
 * follow it from closed to open and back, and check that the time-out is handed to a socket when
 * that socket is opened. Descriptor counts taken before and after show that neither a normal close
 * nor a failed connect leaves a socket open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXBaseConnectionImpl.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnresolvableHost.h"

namespace {

using BRSearchUtil::String;
using testsupport::NodeStep;
using testsupport::ScriptedNode;

// Shared by the whole file because the trace callback is a plain function and has no object to
// write to. A test clears it before it registers the callback.
std::vector<std::string> traces;

void recordTrace(APIGlobals::QXTraceLevel, const String& message, const char*, int) {
  traces.emplace_back(static_cast<const char*>(message));
}

// A port on which nothing listens: one that a node held and gave up.
int closedPort() {
  // The port number is read before the node is destroyed at the end of the function, and it
  // outlives the node.
  auto node = std::make_unique<ScriptedNode>(testsupport::NodeScript{});
  return node->port();
}

TEST(ConnectionTest, OpensOnDemandOnceAndClosesIdempotently) {
  // Counted before the node exists, so the node has to be destroyed before the numbers are
  // compared again at the end.
  const int before = testsupport::openDescriptorCount();
  auto node = std::make_unique<ScriptedNode>(testsupport::NodeScript{NodeStep::stall(2000)});
  CQXBaseConnectionImpl connection(ScriptedNode::host(), node->port(), nullptr);
  EXPECT_FALSE(connection.isConnected());
  // Asking for the stream is enough to open the connection; the explicit connect that follows
  // finds it open and keeps the same stream.
  BRSearchUtil::StreamInterface* stream = connection.getStream();
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(connection.isConnected());
  connection.connect();
  EXPECT_EQ(connection.getStream(), stream);
  connection.close();
  EXPECT_FALSE(connection.isConnected());
  EXPECT_NO_THROW(connection.close());
  node.reset();
  EXPECT_EQ(testsupport::openDescriptorCount(), before);
  EXPECT_FALSE(connection.failover());  // no factory, no other node
}

TEST(ConnectionTest, NewTimeoutReachesTheSocketOnlyAfterReconnecting) {
  ScriptedNode node({NodeStep::stall(2000)});
  CQXBaseConnectionImpl connection(ScriptedNode::host(), node.port(), nullptr);
  EXPECT_FLOAT_EQ(connection.getSoTimeout(), 600000000.0f);
  auto* stream = static_cast<BRSearchUtil::SocketStream*>(connection.getStream());
  connection.setSoTimeout(5000000.0f);
  EXPECT_FLOAT_EQ(connection.getSoTimeout(), 5000000.0f);
  // The stream that is already open keeps the 600 seconds it was created with, though the
  // connection itself already reports the new 5 seconds.
  EXPECT_FLOAT_EQ(stream->getTimeout(), 600000000.0f);
  connection.close();
  stream = static_cast<BRSearchUtil::SocketStream*>(connection.getStream());
  EXPECT_FLOAT_EQ(stream->getTimeout(), 5000000.0f);
}

// A negative time-out, as a host sets for "no limit", lets the node take
// its time to answer.
TEST(ConnectionTest, ANegativeTimeoutWaitsForALateAnswer) {
  ScriptedNode node({NodeStep::stall(150), NodeStep::send("late\n")});
  CQXBaseConnectionImpl connection(ScriptedNode::host(), node.port(), nullptr);
  connection.setSoTimeout(-1000.0f);
  String line;
  EXPECT_EQ(line.readLine(*connection.getStream()), BRSearchUtil::OK);
  EXPECT_STREQ(line, "late");
}

TEST(ConnectionTest, TracesTheTargetAndTimeoutWhenConnecting) {
  ScriptedNode node({NodeStep::stall(2000)});
  traces.clear();
  apiGlobals.setDebugTraceCallback(recordTrace);
  CQXBaseConnectionImpl connection(ScriptedNode::host(), node.port(), nullptr);
  connection.setSoTimeout(5000000.0f);
  connection.connect();
  // Taken off before the assertion below, which leaves the function when it fails and would
  // otherwise leave the callback registered for later tests.
  apiGlobals.setDebugTraceCallback(nullptr);
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(traces[0], "Creating SocketStream to 127.0.0.1:" + std::to_string(node.port()));
  EXPECT_EQ(traces[1], "Setting socket timeout to 5E+006microsecs.");
}

TEST(ConnectionTest, UnreachableNodesGiveConnectExceptions) {
  const int before = testsupport::openDescriptorCount();
  const struct {
    const char* host;
    int port;
    std::string text;  // the message, or its beginning
  } targets[] = {
      {"127.0.0.1", closedPort(), "Unable to connect to search server: Winsock error code 111"},
      {TEST_UNRESOLVABLE_HOST, 7000, "Unable to connect to search server: "},
  };
  for (const auto& [host, port, text] : targets) {
    CQXBaseConnectionImpl connection(host, port, nullptr);
    try {
      connection.connect();
      ADD_FAILURE() << host << " connected";
    } catch (const EQXConnectException& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // It lets the second target leave out the resolver's own wording.
      EXPECT_EQ(std::string(e.getMessage()).rfind(text, 0), 0u) << e.getMessage();
    }
    EXPECT_FALSE(connection.isConnected());
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), before);
}

}  // namespace

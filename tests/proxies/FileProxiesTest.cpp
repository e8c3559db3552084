/*
 * Tests the property extractor's path check and the sender proxy, the latter against a scripted
 * node that plays prepared replies and records what it receives. A script sends its greeting,
 * reads up to a marker and then answers. The tests compare result codes, answer text and the
 * recorded bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/DelveException.h"
#include "proxies/PQXPropertyExtractor.h"
#include "proxies/PQXQxxSender.h"
#include "tests/proxies/ProxyFixture.h"

namespace {

using namespace proxytest;
using bedrock::FrameworkString;
using bedrock::XPException;
using bedrock::XPNullPointerException;
using bedrock::XPStringBuilder;
using search::searchinternal::PQXQxxSender;
using testsupport::NodeScript;
using testsupport::NodeStep;
using testsupport::ScriptedNode;

constexpr const char* kExchangeGreeting = "qxxd ok service ready\n";

// The marker must be text that ends the request. For PutText it is "hello\n", because a bare
// newline would already match the header line and the node would answer before the body arrived.
NodeScript replying(const std::string& until, const std::string& reply) {
  return {NodeStep::send(kExchangeGreeting), NodeStep::readUntil(until), NodeStep::send(reply)};
}

TEST(PropertyExtractorProxy, WithoutAPathNothingRuns) {
  search::PQXPropertyExtractor extractor;
  EXPECT_TRUE(extractor.GetFilePath().IsNull());
  // Null and empty paths must give the same error as each other, before any extraction starts.
  for (const FrameworkString& path : {FrameworkString(nullptr), FrameworkString(u"")}) {
    extractor.SetFilePath(path);
    expectThrows<com::brindle::basalt::exceptions::DelveTokenizerException>(
        [&] { extractor.GetProperties(); }, "No file path provided to property extractor.");
  }
}

// Each operation opens the connection anew; a command's answer replaces what
// the builder held.
TEST(QxxSenderProxy, OperationsReconnectAndReplaceTheAnswer) {
  // There is one script per connection, so the second operation is answered only if it connects
  // again.
  ScriptedNode node({replying("hello\n", "0\n0\n"), replying("\n", "3\n4\nbusy")});
  auto connection = search::PQXSingleHostConFactory(u"127.0.0.1", node.port()).GetConnection();
  PQXQxxSender sender(connection);
  EXPECT_EQ(0, sender.PutText(u"hello", u"a/b c.txt"));
  XPStringBuilder answer(u"old text");
  // The reply "3\n4\nbusy" gives 3 as the result; the second line equals the length of "busy",
  // which replaces "old text".
  EXPECT_EQ(3, sender.SendCommand(u"RUN \"x\" y", answer));
  EXPECT_EQ(FrameworkString(u"busy"), answer.ToString());
  // The recorded text is complete only once both scripts have finished.
  ASSERT_TRUE(node.waitForFinished(2, 5000));
  // PutText quotes the path, which contains a space, and adds the body length 5; a command goes
  // out as given, plus a newline.
  EXPECT_EQ((std::vector<std::string>{"PUT \"a/b c.txt\" 5\nhello\n", "RUN \"x\" y\n"}),
            node.received());
}

TEST(QxxSenderProxy, DisposedOrForeignConnectionsAreRefused) {
  ScriptedNode node(replying("\n", "0\n0\n"));
  auto connection = search::PQXSingleHostConFactory(u"127.0.0.1", node.port()).GetConnection();
  PQXQxxSender sender(connection);
  connection->Dispose();
  expectThrows<XPNullPointerException>([&] { sender.WaitFor(u"12"); }, "Connection peer is null.");
  // The disposed connection is noticed before any attempt to connect.
  EXPECT_EQ(0, node.connectionCount());
  EXPECT_THROW(PQXQxxSender(nullptr), XPException);
}

}  // namespace

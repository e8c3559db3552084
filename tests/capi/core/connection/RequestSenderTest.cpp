#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXBaseConnectionImpl.h"
#include "capi/core/connection/CQXRequestSender.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/connection/CQXStringReader.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/ScriptedNode.h"
#include "tests/support/TempDir.h"

namespace {

using BRSearchUtil::HandshakeSettings;
using BRSearchUtil::String;
using testsupport::NodeScript;
using testsupport::NodeStep;
using testsupport::ScriptedNode;

constexpr const char* kWord = "GREETS";
constexpr const char* kKey = "k3yK3y99";
constexpr const char* kGreeting = "GREETS search node ready\n";
constexpr const char* kQuery = "query text";
constexpr const char* kRequestBytes = "KEY k3yK3y99 query text\n";
constexpr const char* kBacklog = "Handshake connection queue backlog exceeds maximum";

// Fails over along a fixed list of ports on 127.0.0.1, round and round, as a
// cluster factory would.
class RingFactory : public IQXConnectionFactoryImpl {
 public:
  explicit RingFactory(std::vector<int> ports) : ports(std::move(ports)) {}
  std::unique_ptr<IQXConnection> getConnection() override {
    auto connection = std::make_unique<CQXBaseConnectionImpl>(ScriptedNode::host(), ports[0], this);
    connection->setSoTimeout(2000000.0f);
    return connection;
  }
  void setSoTimeout(float) override {}
  bool failover(IQXConnectionImpl& connection) override {
    auto& base = dynamic_cast<CQXBaseConnectionImpl&>(connection);
    EXPECT_FALSE(base.isConnected()) << "a connection is moved only when closed";
    next = (next + 1) % ports.size();
    base.setPort(ports[next]);
    return true;
  }

 private:
  std::vector<int> ports;
  std::size_t next = 0;
};

// Remembers the elements that it saw, so a test can tell whose reply it holds.
class RecordingParser : public CQXResponseParser {
 public:
  void reset() override {
    CQXResponseParser::reset();
    elements.clear();
  }
  void startElement(const char* name, const char** attributes) override {
    CQXResponseParser::startElement(name, attributes);
    elements.emplace_back(name);
  }
  std::vector<std::string> elements;
};

// What a send ended with: "" on success, else the exception's kind and text.
struct Outcome {
  std::string kind;
  std::string message;
};

Outcome sendOver(IQXConnectionImpl& connection, IQXStreamWriter& writer, CQXResponseParser& parser,
                 std::vector<String>* tried = nullptr) {
  CQXRequestSender sender(&connection, &writer, &parser);
  Outcome outcome;
  try {
    sender.send();
  } catch (const EQXRequestRejectedException& e) {
    outcome = {"rejected", e.getMessage()};
  } catch (const EQXRequestException& e) {
    outcome = {"request", e.getMessage()};
  } catch (const EQXConnectException& e) {
    outcome = {"connect", e.getMessage()};
  } catch (const EQXIOException& e) {
    outcome = {"io", e.getMessage()};
  }
  if (tried != nullptr) *tried = sender.getTriedServers();
  return outcome;
}

class RequestSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HandshakeSettings::setAcknowledgementWord(kWord);
    HandshakeSettings::setRequestKey(kKey);
  }
  void TearDown() override { HandshakeSettings::clearOverrides(); }
};

struct SingleNodeCase {
  const char* name;
  NodeScript script;
  Outcome expected;  // the message is a prefix
  bool requestArrives;
};

// Every way a lone node can answer: each ends in a reply or in the named
// exception, with the connection closed and no descriptor left open.
TEST_F(RequestSenderTest, LoneNodeAnswersEndInAReplyOrTheNamedFailure) {
  const std::string reply = "<response><doc/></response>";
  const std::vector<SingleNodeCase> cases = {
      {"greeting with more text", ScriptedNode::answering(kGreeting, reply), {"", ""}, true},
      {"reply in small pieces",
       {NodeStep::send(kGreeting), NodeStep::readLine(), NodeStep::trickle(reply, 3, 2)},
       {"", ""},
       true},
      {"word not at the start",
       {NodeStep::send(std::string("x ") + kWord + "\n")},
       {"io", std::string("Invalid server acknowledgement: x ") + kWord},
       false},
      {"backlog on a later line",
       {NodeStep::send(std::string("busy\nstill busy\n") + kBacklog + " (16)\n")},
       {"request", std::string("Error reported by server: ") + kBacklog + " (16)"},
       false},
      {"error element",
       ScriptedNode::answering(kGreeting, "<response><error>disk full</error></response>"),
       {"request", "Error reported by server: disk full"},
       true},
      {"warning element",
       ScriptedNode::answering(kGreeting, "<response><warning>slow</warning></response>"),
       {"request", "Error reported by server: slow"},
       true},
      {"rejected element",
       ScriptedNode::answering(kGreeting, "<response><rejected/></response>"),
       {"rejected", "Request rejected from search server: "},
       true},
      {"malformed reply",
       ScriptedNode::answering(kGreeting, "<response><doc></response>"),
       {"io", "Error during response parsing: "},
       true},
      {"empty reply",
       ScriptedNode::answering(kGreeting, ""),
       {"io", "Error during response parsing: "},
       true},
      {"reply cut off",
       ScriptedNode::answering(kGreeting, "<response><doc>"),
       {"io", "Error during response parsing: "},
       true},
      {"closed before greeting",
       {NodeStep::close()},
       {"io", "Unable to read server acknowledgement: EOF"},
       false},
      // The pause lets the connect complete first: a reset that beats it is a
      // failed connect instead.
      {"reset before greeting",
       {NodeStep::stall(50), NodeStep::reset()},
       {"io", "Unable to read server acknowledgement: "},
       false},
      {"reset within the reply",
       {NodeStep::send(kGreeting), NodeStep::readLine(), NodeStep::send("<response><doc>"),
        NodeStep::stall(50), NodeStep::reset()},
       {"io", "Error reading response from stream: "},
       true},
  };
  for (const SingleNodeCase& row : cases) {
    SCOPED_TRACE(row.name);
    const int before = testsupport::openDescriptorCount();
    std::vector<std::string> received;
    Outcome outcome;
    {
      ScriptedNode node(row.script);
      IQXConnectionFactory* factory = CQXSingleHostConFactory::getFactory("127.0.0.1", node.port());
      auto connection = factory->getConnection();
      auto& impl = dynamic_cast<IQXConnectionImpl&>(*connection);
      CQXStringReader writer(kQuery);
      CQXResponseParser parser;
      outcome = sendOver(impl, writer, parser);
      EXPECT_FALSE(impl.isConnected());
      ASSERT_TRUE(node.waitForFinished(1, 5000));
      received = node.received();
    }
    EXPECT_EQ(testsupport::openDescriptorCount(), before);
    EXPECT_EQ(outcome.kind, row.expected.kind) << outcome.message;
    EXPECT_EQ(outcome.message.rfind(row.expected.message, 0), 0u) << outcome.message;
    ASSERT_EQ(received.size(), 1u);
    if (row.requestArrives) {
      EXPECT_EQ(received[0], kRequestBytes);
    }
  }
}

// A node that says nothing costs one time-out, while greeting and while
// answering alike.
TEST_F(RequestSenderTest, SilentNodeCostsOneTimeout) {
  const std::vector<std::pair<NodeScript, std::string>> cases = {
      {{NodeStep::stall(NodeStep::FOREVER)},
       "Unable to read server acknowledgement: SOCKET_TIMEOUT"},
      {{NodeStep::send(kGreeting), NodeStep::readLine(), NodeStep::stall(NodeStep::FOREVER)},
       "Error reading response from stream: SOCKET_TIMEOUT"},
  };
  for (const auto& [script, expected] : cases) {
    ScriptedNode node(script);
    CQXSingleHostConFactory factory("127.0.0.1", node.port());
    factory.setSoTimeout(1000000.0f);
    auto connection = factory.getConnection();
    CQXStringReader writer(kQuery);
    CQXResponseParser parser;
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome = sendOver(dynamic_cast<IQXConnectionImpl&>(*connection), writer, parser);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.kind, "io");
    EXPECT_EQ(outcome.message.rfind(expected, 0), 0u) << outcome.message;
    EXPECT_GE(spent, std::chrono::milliseconds(950));
    EXPECT_LT(spent, std::chrono::milliseconds(1900));  // two time-outs would be 2 s
  }
}

TEST_F(RequestSenderTest, NothingListeningIsAConnectFailure) {
  int port;
  {
    port = ScriptedNode(NodeScript{}).port();
  }
  CQXSingleHostConFactory factory("127.0.0.1", port);
  auto connection = factory.getConnection();
  CQXStringReader writer(kQuery);
  CQXResponseParser parser;
  Outcome outcome = sendOver(dynamic_cast<IQXConnectionImpl&>(*connection), writer, parser);
  EXPECT_EQ(outcome.kind, "connect");
  EXPECT_EQ(outcome.message.rfind("Unable to connect to search server: ", 0), 0u);
}

TEST_F(RequestSenderTest, MissingHandshakeSettingFailsBeforeConnecting) {
  ScriptedNode node(ScriptedNode::answering(kGreeting, "<r/>"));
  HandshakeSettings::setRequestKey("short");
  CQXSingleHostConFactory factory("127.0.0.1", node.port());
  auto connection = factory.getConnection();
  CQXStringReader writer(kQuery);
  CQXResponseParser parser;
  Outcome outcome = sendOver(dynamic_cast<IQXConnectionImpl&>(*connection), writer, parser);
  EXPECT_EQ(outcome.kind, "request");
  EXPECT_NE(outcome.message.find("BRSEARCH_REQUEST_KEY"), std::string::npos) << outcome.message;
  EXPECT_EQ(outcome.message.find("short"), std::string::npos);
  EXPECT_EQ(node.connectionCount(), 0);
}

std::vector<std::string> traces;
std::vector<int> traceLines;  // the source line of each trace
std::string traceFile;        // the source file that the latest trace names

void recordTrace(APIGlobals::QXTraceLevel, const String& message, const char* file, int line) {
  traces.emplace_back(static_cast<const char*>(message));
  traceLines.push_back(line);
  traceFile = file;
}

int traceLineOf(const std::string& message) {
  const auto found = std::find(traces.begin(), traces.end(), message);
  return found == traces.end() ? -1 : traceLines[static_cast<size_t>(found - traces.begin())];
}

// The number of the first line after line `after` of the traced source file
// that holds the text; -1 when none does.
int sourceLineOf(const std::string& text, int after = 0) {
  std::ifstream source(traceFile);
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    if (number > after && line.find(text) != std::string::npos) return number;
  }
  return -1;
}

struct ClusterCase {
  const char* name;
  std::vector<NodeScript> nodes;  // one script per node, in failover order
  Outcome expected;
  std::vector<int> connectionsPerNode;
};

// Which failures move the request to the next node, and which end it where
// it is.
TEST_F(RequestSenderTest, ClusterFailsOverOnlyWhereAnotherNodeCanHelp) {
  const NodeScript good = ScriptedNode::answering(kGreeting, "<good/>");
  const NodeScript rejecting = ScriptedNode::answering(kGreeting, "<r><rejected/></r>");
  const std::vector<ClusterCase> cases = {
      {"malformed then good",
       {ScriptedNode::answering(kGreeting, "<bad>"), good},
       {"", ""},
       {1, 1}},
      {"backlog then good",
       {{NodeStep::send(std::string(kBacklog) + "\n")}, good},
       {"", ""},
       {1, 1}},
      {"unreadable greeting then good", {{NodeStep::reset()}, good}, {"", ""}, {1, 1}},
      {"rejected by all",
       {rejecting, rejecting},
       {"io", "Failover failed -- no servers left to accept request"},
       {1, 1}},
      {"error ends at once",
       {ScriptedNode::answering(kGreeting, "<r><error>bad query</error></r>"), good},
       {"request", "Error reported by server: bad query"},
       {1, 0}},
      {"wrong greeting ends at once",
       {{NodeStep::send("HELLO\n")}, good},
       {"io", "Invalid server acknowledgement: HELLO"},
       {1, 0}},
      // A rejection followed by a broken stream is one failure: the request
      // goes to the next node, not the one after it.
      {"rejected then reset",
       {{NodeStep::send(kGreeting), NodeStep::readLine(), NodeStep::send("<r><rejected/>"),
         NodeStep::stall(50), NodeStep::reset()},
        good,
        rejecting},
       {"", ""},
       {1, 1, 0}},
  };
  for (const ClusterCase& row : cases) {
    SCOPED_TRACE(row.name);
    const int before = testsupport::openDescriptorCount();
    {
      std::vector<std::unique_ptr<ScriptedNode>> nodes;
      std::vector<int> ports;
      for (const NodeScript& script : row.nodes) {
        nodes.push_back(std::make_unique<ScriptedNode>(script));
        ports.push_back(nodes.back()->port());
      }
      RingFactory factory(ports);
      auto connection = factory.getConnection();
      auto& impl = dynamic_cast<IQXConnectionImpl&>(*connection);
      CQXStringReader writer(kQuery);
      RecordingParser parser;
      std::vector<String> tried;
      Outcome outcome = sendOver(impl, writer, parser, &tried);
      EXPECT_EQ(outcome.kind, row.expected.kind) << outcome.message;
      EXPECT_EQ(outcome.message.rfind(row.expected.message, 0), 0u) << outcome.message;
      EXPECT_FALSE(impl.isConnected());
      if (outcome.kind.empty()) {
        EXPECT_EQ(parser.elements, std::vector<std::string>{"good"});  // the last reply only
      }
      std::vector<String> expectedTried;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (row.connectionsPerNode[i] == 0) continue;
        expectedTried.emplace_back(("127.0.0.1:" + std::to_string(ports[i])).c_str());
        EXPECT_TRUE(nodes[i]->waitForFinished(row.connectionsPerNode[i], 5000));
      }
      EXPECT_EQ(tried, expectedTried);
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->connectionCount(), row.connectionsPerNode[i]) << "node " << i;
      }
    }
    EXPECT_EQ(testsupport::openDescriptorCount(), before);
  }
}

// Writes the text, then throws what the test gives it.
class FailingWriter : public IQXStreamWriter {
 public:
  explicit FailingWriter(std::function<void()> fail) : fail(std::move(fail)) {}
  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override {
    stream.write(kQuery, static_cast<unsigned>(std::strlen(kQuery)));
    fail();
    return stream;
  }

 private:
  std::function<void()> fail;
};

TEST_F(RequestSenderTest, TokenizerFailureEndsTheRequestOtherWriteFailuresFailOver) {
  for (bool tokenizer : {true, false}) {
    SCOPED_TRACE(tokenizer ? "tokenizer" : "io");
    ScriptedNode first({NodeStep::send(kGreeting), NodeStep::readUntil(kQuery)});
    ScriptedNode second(ScriptedNode::answering(kGreeting, "<good/>"));
    RingFactory factory({first.port(), second.port()});
    auto connection = factory.getConnection();
    int writes = 0;
    FailingWriter writer([&] {
      if (writes++ > 0) return;
      if (tokenizer) throw EQXTokenizerException("cannot tokenize");
      throw EQXIOException("cannot write");
    });
    CQXResponseParser parser;
    Outcome outcome = sendOver(dynamic_cast<IQXConnectionImpl&>(*connection), writer, parser);
    EXPECT_EQ(outcome.kind, tokenizer ? "io" : "");
    EXPECT_EQ(outcome.message, tokenizer ? "cannot tokenize" : "");
    EXPECT_EQ(second.connectionCount(), tokenizer ? 0 : 1);
  }
}

// The request key goes to the node and nowhere else: no trace carries it.
TEST_F(RequestSenderTest, TracesTheExchangeWithoutTheKey) {
  ScriptedNode node(ScriptedNode::answering(kGreeting, "<r/>"));
  CQXSingleHostConFactory factory("127.0.0.1", node.port());
  auto connection = factory.getConnection();
  CQXStringReader writer(kQuery);
  CQXResponseParser parser;
  traces.clear();
  traceLines.clear();
  apiGlobals.setDebugTraceCallback(recordTrace);
  Outcome outcome = sendOver(dynamic_cast<IQXConnectionImpl&>(*connection), writer, parser);
  apiGlobals.setDebugTraceCallback(nullptr);
  EXPECT_EQ(outcome.kind, "");
  ASSERT_EQ(traces.size(), 4u);
  EXPECT_EQ(traces[2], "Writing request to search server.");
  EXPECT_EQ(traces[3], "Reading search server response.");
  for (const std::string& trace : traces) EXPECT_EQ(trace.find(kKey), std::string::npos) << trace;
}

// A stream that takes the bytes and then reports a failed send.
class BrokenStream : public BRSearchUtil::StreamInterface {
 public:
  bool hasError() override { return true; }
  bool eof() override { return false; }
  BRSearchUtil::ErrorCode putc(char) override { return BRSearchUtil::SOCKET_WRITE_FAILED; }
  BRSearchUtil::ErrorCode getc(char&) override { return BRSearchUtil::EC_EOF; }
  BRSearchUtil::ErrorCode ungetc(char) override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode gets(char*, int) override { return BRSearchUtil::EC_EOF; }
  BRSearchUtil::ErrorCode flush() override { return BRSearchUtil::SOCKET_WRITE_FAILED; }
  BRSearchUtil::ErrorCode getError(int*) override { return BRSearchUtil::SOCKET_WRITE_FAILED; }
  void clearError() override {}
  unsigned read(void*, unsigned) override { return 0; }
  unsigned write(const String& text) override { return text.getLength(); }
  unsigned write(const void*, unsigned length) override { return length; }
};

TEST(StringReaderTest, ReportsTheStreamsWriteFailure) {
  BrokenStream stream;
  CQXStringReader writer("text");
  try {
    writer.write(stream);
    FAIL() << "no exception";
  } catch (const EQXIOException& e) {
    EXPECT_EQ(std::string(e.getMessage()),
              std::string("Unable to write stream: ") +
                  BRSearchUtil::errorCodeName(BRSearchUtil::SOCKET_WRITE_FAILED));
  }
}

// A node's stream in memory: it greets, answers "<r/>" and records what it is
// sent; a write failure can be set to show after the key's blank, while the
// request's text is written or at the request's flush, as a socket reports
// one that it could not pass on.
class MemoryStream : public BRSearchUtil::StreamInterface {
 public:
  enum class Failure { NONE, AFTER_KEY, IN_REQUEST, AT_FLUSH };

  MemoryStream(Failure failure, BRSearchUtil::ErrorCode code) : failure(failure), code(code) {}
  bool hasError() override { return error != BRSearchUtil::OK; }
  bool eof() override { return position == input.size(); }
  BRSearchUtil::ErrorCode putc(char c) override {
    sent += c;
    if (failure == Failure::AFTER_KEY && c == ' ') error = code;
    return error;
  }
  BRSearchUtil::ErrorCode getc(char&) override { return BRSearchUtil::EC_EOF; }
  BRSearchUtil::ErrorCode ungetc(char) override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode gets(char* buffer, int size) override {
    int n = 0;
    while (n < size - 1 && position < input.size()) {
      buffer[n] = input[position++];
      if (buffer[n++] == '\n') break;
    }
    buffer[n] = 0;
    return n == 0 ? BRSearchUtil::EC_EOF : BRSearchUtil::OK;
  }
  BRSearchUtil::ErrorCode flush() override {
    if (failure == Failure::AT_FLUSH) error = code;
    return error;
  }
  BRSearchUtil::ErrorCode getError(int* systemError) override {
    if (systemError != nullptr) *systemError = 0;
    return error;
  }
  void clearError() override { error = BRSearchUtil::OK; }
  unsigned read(void* buffer, unsigned length) override {
    const unsigned count = std::min<unsigned>(length, input.size() - position);
    std::memcpy(buffer, input.data() + position, count);
    position += count;
    return count;
  }
  unsigned write(const String& text) override { return write(text, text.getLength()); }
  unsigned write(const void* data, unsigned length) override {
    const bool afterKey = sent.size() == std::strlen(kRequestBytes) - std::strlen(kQuery) - 1;
    sent.append(static_cast<const char*>(data), length);
    if (failure == Failure::IN_REQUEST && afterKey) error = code;
    return length;
  }

  std::string sent;

 private:
  const std::string input = std::string(kGreeting) + "<r/>";
  std::size_t position = 0;
  const Failure failure;
  const BRSearchUtil::ErrorCode code;
  BRSearchUtil::ErrorCode error = BRSearchUtil::OK;
};

struct MemoryNode {
  MemoryStream::Failure failure;
  BRSearchUtil::ErrorCode code;
};

// A connection over memory nodes, one stream per connect; failover moves on
// to the next node while there is one.
class MemoryConnection : public IQXConnectionImpl {
 public:
  explicit MemoryConnection(std::vector<MemoryNode> nodes) : nodes(std::move(nodes)) {}
  String getHostName() override { return "memory"; }
  int getPort() override { return static_cast<int>(current); }
  void setSoTimeout(float) override {}
  float getSoTimeout() override { return 0.0f; }
  void close() override { stream = nullptr; }
  void connect() override {
    if (stream != nullptr) return;
    streams.push_back(std::make_unique<MemoryStream>(nodes[current].failure, nodes[current].code));
    stream = streams.back().get();
  }
  bool failover() override {
    if (current + 1 == nodes.size()) return false;
    ++current;
    return true;
  }
  bool isConnected() override { return stream != nullptr; }
  BRSearchUtil::StreamInterface* getStream() override {
    connect();
    return stream;
  }

  std::vector<std::unique_ptr<MemoryStream>> streams;  // one per attempt, kept for the test

 private:
  const std::vector<MemoryNode> nodes;
  std::size_t current = 0;
  MemoryStream* stream = nullptr;
};

// A write that fails after the key, in the request's text or at its flush
// fails over; on the last node it ends the request, naming a time-out in the
// traces when it was one.
TEST_F(RequestSenderTest, WriteFailuresFailOverAndOtherwiseNameWhatWasWritten) {
  using Failure = MemoryStream::Failure;
  const MemoryNode good{Failure::NONE, BRSearchUtil::OK};
  constexpr const char* kKeyFailed = "Error writing request key to server; trying failover.";
  constexpr const char* kTextFailed =
      "Caught IO exception writing request to server; trying failover.";
  constexpr const char* kFlushFailed = "Error flushing request to server; trying failover.";
  struct Case {
    const char* name;
    std::vector<MemoryNode> nodes;
    std::string message;  // empty: the last node answered
    bool timeoutTraced;
    const char* problem;  // the trace of the failure
  };
  const std::vector<Case> cases = {
      {"key times out",
       {{Failure::AFTER_KEY, BRSearchUtil::SOCKET_TIMEOUT}},
       "Socket error (probably timeout) while writing server key",
       true,
       kKeyFailed},
      {"request text times out",
       {{Failure::IN_REQUEST, BRSearchUtil::SOCKET_TIMEOUT}},
       std::string("Unable to write stream: ") +
           BRSearchUtil::errorCodeName(BRSearchUtil::SOCKET_TIMEOUT),
       true,
       kTextFailed},
      {"request fails at its flush",
       {{Failure::AT_FLUSH, BRSearchUtil::SOCKET_WRITE_FAILED}},
       "Socket error (probably timeout) while writing request",
       false,
       kFlushFailed},
      {"flush times out",
       {{Failure::AT_FLUSH, BRSearchUtil::SOCKET_TIMEOUT}},
       "Socket error (probably timeout) while writing request",
       true,
       kFlushFailed},
      {"key fails, next node answers",
       {{Failure::AFTER_KEY, BRSearchUtil::SOCKET_WRITE_FAILED}, good},
       "",
       false,
       kKeyFailed},
      {"request text fails, next node answers",
       {{Failure::IN_REQUEST, BRSearchUtil::SOCKET_WRITE_FAILED}, good},
       "",
       false,
       kTextFailed},
      {"flush times out, next node answers",
       {{Failure::AT_FLUSH, BRSearchUtil::SOCKET_TIMEOUT}, good},
       "",
       false,
       kFlushFailed},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    MemoryConnection connection(row.nodes);
    CQXStringReader writer(kQuery);
    CQXResponseParser parser;
    traces.clear();
    traceLines.clear();
    apiGlobals.setDebugTraceCallback(recordTrace);
    Outcome outcome = sendOver(connection, writer, parser);
    apiGlobals.setDebugTraceCallback(nullptr);
    EXPECT_EQ(outcome.kind, row.message.empty() ? "" : "io");
    EXPECT_EQ(outcome.message, row.message);
    EXPECT_FALSE(connection.isConnected());
    ASSERT_EQ(connection.streams.size(), row.nodes.size());
    if (row.message.empty()) {
      EXPECT_EQ(connection.streams.back()->sent, kRequestBytes);
    }
    const bool timeoutTraced =
        std::find(traces.begin(), traces.end(), "Error was a socket timeout.") != traces.end();
    EXPECT_EQ(timeoutTraced, row.timeoutTraced);
    // Each trace names the line of the sender that raised it, not a shared
    // helper's: the failure where it was seen, the giving-up where the
    // sender gave up on it.
    const int seen = sourceLineOf(row.problem);
    ASSERT_GT(seen, 0) << traceFile;
    EXPECT_EQ(traceLineOf(row.problem), seen);
    if (!row.message.empty()) {
      const int gaveUp = sourceLineOf("traceWriteGivingUp(", seen);
      EXPECT_EQ(traceLineOf("Failover failed.  Throwing exception."), gaveUp);
      if (timeoutTraced) {
        EXPECT_EQ(traceLineOf("Error was a socket timeout."), gaveUp);
      }
    }
  }
}

}  // namespace

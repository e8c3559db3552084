// The node through raw bytes over loopback: the exact command texts of the
// client, checked against the reply XML.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/node/NodeFixture.h"

namespace {

using namespace nodetest;

// "Running dogs." as the client's tokenizer writes it, with stems.
constexpr const char* RUNNING_DOGS =
    "\\{ Running \\{ running \\{ run_ \\} \\{ dogs \\{ dog_ \\} \\~ \\? . ";

// GoogleTest builds a new fixture object for each test, so each starts with its own folder, its
// own node and the same three documents: d1 and d2 of type doc, "A&B" of type memo. The counts of
// three in the tests below rest on that set.
class NodeServerTest : public ::testing::Test {
 protected:
  // The documents go in through the node's own ADD command, so the fixture already depends on the
  // request path working. Only d1 has a title, d1 and d2 have a size (7 and 20), and "A&B" has a
  // price of 0.5 and no size; the queries below tell the documents apart by these gaps.
  void SetUp() override {
    node = std::make_unique<RunningNode>(data.path());
    std::string reply = node->ask(
        "ADD\n" + docSet({document("d1", "doc",
                                   textField("body", RUNNING_DOGS) +
                                       textField("title", "\\{ Budget \\{ budget \\} report ") +
                                       numberField("size", "int32", "7")),
                          document("d2", "doc",
                                   textField("body", "cats \\{ sleep \\{ sleep_ \\} all day ") +
                                       numberField("size", "int32", "20")),
                          document("A&B", "memo",
                                   textField("body", "a \\{ memo \\{ memo_ \\} about dogs ") +
                                       numberField("price", "float", "5.0000000E-001"))}));
    // A fatal failure in SetUp keeps the test body from running, so a failed load is reported once
    // here and not as a wrong result in each query.
    ASSERT_TRUE(contains(reply, "<ADD type=\"ADD\" total=\"3\"")) << reply;
  }

  // Sends the text unchanged as a whole command and keeps just the ids of the reply, in the order
  // of the reply. Callers that test ranking compare that order directly; the table test sorts it
  // first.
  std::vector<std::string> find(const std::string& query) const { return idsIn(node->ask(query)); }

  // Declared before the node because members are destroyed in reverse order: the node ends first,
  // and its folder goes after it.
  testsupport::TempDir data;
  // A pointer, so that a test can stop the node midway with reset() and start another on the same
  // folder.
  std::unique_ptr<RunningNode> node;
};

TEST_F(NodeServerTest, GreetsWithTheWordAndRefusesAWrongKey) {
  RawSocket socket(node->server->port());
  std::string greeting = socket.receive("\n");
  // rfind with position 0 can match only at the very start, so this checks a prefix: the word must
  // open the greeting line.
  EXPECT_EQ(greeting.rfind(ACK_WORD, 0), 0u) << greeting;
  std::string reply = request(node->server->port(), "ping", "wrongkey");
  EXPECT_TRUE(contains(reply, "<error>Invalid request key</error>")) << reply;
}

TEST_F(NodeServerTest, FindsByFormStemPhraseWildcardRangeAndKey) {
  // The ranges work on the sizes 7 and 20. "[5,10]" takes 7 and not 20; "(7,]" leaves out 7 itself
  // and has no upper end, so 20 remains; "[,1.0000000E+000]" has no lower end and takes the price
  // 0.5. "null" matches nothing, hence "not null" matches each document. "order near" wants dogs
  // before running, which d1 does not have, while plain "near" accepts the pair.
  const struct {
    const char* query;
    std::vector<std::string> ids;
  } cases[] = {
      {"body:Running", {"d1"}},
      {"body:running", {"d1"}},
      {"(body:run or body:run_)", {"d1"}},
      {"body:\"running dogs\"", {"d1"}},
      {"body:\"dogs running\"", {}},
      {"title:budget and body:dogs", {"d1"}},
      {"body:dog*", {"d1", "A&B"}},
      {"body:*leep", {"d2"}},
      {"RANGE size[5,10]", {"d1"}},
      {"RANGE size(7,]", {"d2"}},
      {"RANGE price[,1.0000000E+000]", {"A&B"}},
      {"@id:\"A \\~ &amp; \\~ B\" AND @type:memo", {"A&B"}},
      {"ENTIRE @id:\"A \\~ &amp; \\~ B\"", {"A&B"}},
      {"(body:dogs) AND NOT (body:memo)", {"d1"}},
      {"body:cats or body:memo", {"d2", "A&B"}},
      {"body:running near 3 body:dogs", {"d1"}},
      {"body:dogs order near 3 body:running", {}},
      {"null", {}},
      {"not null", {"d1", "d2", "A&B"}},
      {"@fields:size", {"d1", "d2"}},
  };
  for (const auto& entry : cases) {
    std::vector<std::string> ids = find(entry.query);
    // This table tests which documents match, not their rank, so both sides are sorted. Capitals
    // sort first: the expected {"d1", "A&B"} is compared as {"A&B", "d1"}.
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected = entry.ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected) << entry.query;
  }
}

TEST_F(NodeServerTest, EveryDocumentCarriesIdTypeAndTagsAndTheFieldsAsked) {
  // Each branch of the query matches one document by its stem, d1 through run_ and "A&B" through
  // memo_, so both tags must turn up in one reply.
  std::string reply =
      node->ask("(body:run_) TAG t0 OR (body:memo_) TAG t1 PRINT  FIELDS body,size results[0-5]");
  // The window 0-5 is wider than the two matches. The reply gives the positions really returned,
  // so last is 1 and not 5.
  EXPECT_TRUE(contains(reply, "<results total=\"2\" matches=\"2\" first=\"0\" last=\"1\""))
      << reply;
  // @type comes back although FIELDS names just body and size.
  EXPECT_TRUE(contains(reply, "<field name=\"@type\">doc</field>")) << reply;
  EXPECT_TRUE(contains(reply, "<field name=\"size\" type=\"int32\" value=\"7\">7</field>"))
      << reply;
  EXPECT_TRUE(contains(reply, "<tag>t0</tag>")) << reply;
  EXPECT_TRUE(contains(reply, "<tag>t1</tag>")) << reply;
  // d1 does have a title, so its absence shows that FIELDS limits what is sent.
  EXPECT_FALSE(contains(reply, "name=\"title\"")) << reply;
}

TEST_F(NodeServerTest, RanksPrintsRangesAndExcerpts) {
  // The larger size ranks first: d2 with 20, then d1 with 7. "A&B" has no size and must not show
  // up in this window.
  std::vector<std::string> bySize = find("not null RANK size [1] PRINT  results[0-2]");
  EXPECT_EQ(bySize, (std::vector<std::string>{"d2", "d1"}));
  // Positions count from zero, so starting at 1 steps over d2 and leaves d1.
  EXPECT_EQ(find("not null RANK size [1] PRINT  results[1-2]"), std::vector<std::string>{"d1"});
  // A single number in the brackets is no start position; the translator leaves the lower bound at
  // -1 for it. Three documents match, and one comes back.
  EXPECT_EQ(find("not null RESULTS 1 PRINT  results[1]").size(), 1u);

  std::string reply = node->ask("body:run_ PRINT  FIELDS body KWIC 15");
  // The excerpt keeps the client's token markup, forms and stems included, and does not turn it
  // into plain text.
  EXPECT_TRUE(contains(reply, "<kwic>\n<field name=\"body\">\\{ Running \\{ running \\{ run_ \\}"))
      << reply;
  EXPECT_TRUE(contains(reply, "<token>run_</token>")) << reply;

  // The alias "all" stands for title and body. "budget" occurs in the title of d1 and in no body,
  // so a hit proves that the alias reaches the title field too.
  reply = node->ask(
      " ( FIELDALIAS all,[2]title,[1]body ) all:budget timeout 30 RESULTS 10 PRINT  FIELDS title");
  EXPECT_EQ(idsIn(reply), std::vector<std::string>{"d1"}) << reply;
}

TEST_F(NodeServerTest, UpdatesAndDeletesInOneTransactionEach) {
  // d2 exists and "new" does not, so of the two documents sent only one counts in the total.
  std::string reply =
      node->ask("UPDATEEXISTING\n" + docSet({document("d2", "doc", textField("body", "dogs bark ")),
                                             document("new", "doc", textField("body", "dogs "))}));
  EXPECT_TRUE(contains(reply, "<UPDATEEXISTING type=\"UPDATEEXISTING\" total=\"1\"")) << reply;
  EXPECT_EQ(find("body:bark"), std::vector<std::string>{"d2"});
  // The update sent just a body for d2. Its size of 20 must survive, and the closed range [20,20]
  // finds exactly that value.
  EXPECT_EQ(find("RANGE size[20,20]"), std::vector<std::string>{"d2"}) << "fields not sent stay";
  EXPECT_TRUE(find("@id:\"new\"").empty()) << "UPDATEEXISTING adds nothing";

  // A field of type "remove" takes the stored field away. The same range that found d2 before must
  // now come back empty.
  reply = node->ask(
      "UPDATE\n" +
      docSet({"<doc key=\"@id,@type\">\n<field name=\"@id\" type=\"literal\">\nd2\n</field>\n" +
              textField("@type", "doc") + "<field name=\"size\" type=\"remove\"/>\n</doc>\n"}));
  EXPECT_TRUE(find("RANGE size[20,20]").empty()) << reply;

  // A deletion by doc set needs the key fields alone, so the document is sent without other
  // fields. The next command deletes by query instead.
  reply = node->ask("DELETEDOCSET\n" + docSet({document("d2", "doc", "")}));
  EXPECT_TRUE(contains(reply, "<numDeleted total=\"1\"/>")) << reply;
  reply = node->ask("DELETE body:memo_\n");
  EXPECT_TRUE(contains(reply, "<numDeleted total=\"1\"/>")) << reply;
  // d2 went by its key and "A&B" by its stem memo_, which leaves d1. The steps build on each
  // other, so their order matters.
  EXPECT_EQ(find("not null"), std::vector<std::string>{"d1"});
}

TEST_F(NodeServerTest, ARequestCutOffOrMalformedChangesNothing) {
  {
    // A raw socket, since the test has to stop in the middle of a request. The greeting is read
    // off first to leave just the answer for the later receive.
    RawSocket socket(node->server->port());
    socket.receive("\n");
    // The document itself is complete but its doc set is never closed. A node that stored
    // documents as they arrive would keep "cut", and the count at the end of the test would show
    // it.
    socket.send("KEY " + std::string(REQUEST_KEY) + " ADD\n<docset>\n" +
                document("cut", "doc", ""));
    // Closes the sending half only: the node sees the end of the input, and the reply can still be
    // read.
    socket.shutdownWrite();
    EXPECT_TRUE(contains(socket.receive(), "cut off")) << "a doc set without its end";
  }
  // In order: a field closed by the wrong tag, a doc without its key attribute, an element inside
  // a field, and an int32 field whose value is no number. The first three break the structure, the
  // last is well-formed XML with a bad value.
  const char* malformed[] = {
      "ADD\n<docset>\n<doc key=\"@id,@type\"><field name=\"@id\">x</doc></docset>",
      "ADD\n<docset>\n<doc><field name=\"@id\">x</field></doc></docset>",
      "ADD\n<docset><doc key=\"@id,@type\"><field name=\"a\"><b/></field></doc></docset>",
      "ADD\n<docset><doc key=\"@id,@type\"><field name=\"n\" type=\"int32\" "
      "value=\"x\"/></doc></docset>",
  };
  for (const char* command : malformed) {
    std::string reply = node->ask(std::string(command) + "\n");
    EXPECT_TRUE(contains(reply, "<error>")) << command << "\n" << reply;
  }
  // One count covers both parts: the three documents from SetUp are still there and nothing from
  // the cut or malformed requests was added.
  EXPECT_EQ(find("not null").size(), 3u);
}

TEST_F(NodeServerTest, SkipsATokenTooLongToIndexAndKeepsTheDocument) {
  // With 400 bytes the token is longer than the 245 that Xapian's usual backend accepts for a
  // term, so indexing it as it stands would fail the whole document.
  const std::string longToken(400, 'x');
  std::string reply = node->ask(
      "ADD\n" + docSet({document("long", "doc", textField("body", longToken + " tail "))}));
  ASSERT_TRUE(contains(reply, "total=\"1\"")) << reply;
  // The word after the long token is still indexed: one token is skipped, not the rest of the
  // field.
  EXPECT_EQ(find("body:tail"), std::vector<std::string>{"long"});
  EXPECT_EQ(find("body:\"" + longToken + "\""), std::vector<std::string>{});
}

TEST_F(NodeServerTest, AnswersBadInputWithAnErrorAndGoesOn) {
  const char* bad[] = {
      "this is not a query", "body:\"unterminated", "(body:a",
      "body:a near",         "RANGE size[1",        "body:a METRIC nonsense [1]",
  };
  for (const char* query : bad)
    EXPECT_TRUE(contains(node->ask(query), "<error>Unable to read query")) << query;
  // The 500 parentheses balance and the inner query is valid, so depth is the sole reason to
  // refuse it, and the error says so in its own words.
  std::string deep = std::string(500, '(') + "body:dogs" + std::string(500, ')');
  EXPECT_TRUE(contains(node->ask(deep), "<error>Query is nested too deeply</error>"));
  // An ordinary query after the bad ones shows that the node still serves.
  EXPECT_EQ(find("body:cats"), std::vector<std::string>{"d2"});
}

TEST_F(NodeServerTest, NamesWhatItDoesNotDoInItsError) {
  // Each command must be recognised and refused by name, not reported as unreadable. The second
  // column is spelled as in the command, since the error is searched for exactly that text.
  const struct {
    const char* command;
    const char* named;
  } cases[] = {
      {"body:dogs  ROLLUP  TOP 5 FIELDS a ", "ROLLUP"},
      {"body:dogs  categories  top 3 fields a ", "categories"},
      {"SPELLCORRECT (body:dgos)", "SPELLCORRECT"},
      {"RELATED (body:dogs)", "RELATED"},
      {"NAMESPACE default BESTBET \"dogs\"", "BESTBET"},
      {"CHECKPOINT CREATE", "CHECKPOINT"},
      {"softreset", "softreset"},
      {"logAnalysis startdate 2004 3 1 enddate 2004 3 31 numtopqueries 10 ", "logAnalysis"},
  };
  for (const auto& entry : cases) {
    std::string reply = node->ask(entry.command);
    EXPECT_TRUE(contains(reply, "<error>")) << reply;
    EXPECT_TRUE(contains(reply, entry.named)) << reply;
    EXPECT_TRUE(contains(reply, "not supported")) << reply;
  }
}

TEST_F(NodeServerTest, DefinesListsAndDeletesMappings) {
  // A mapping is keyed by three fields, @type, namespace and input. Sending the same three again
  // addresses the same mapping, which the deletion below relies on.
  const std::string alias = "<doc key=\"@type,namespace,input\">\n" + textField("@type", "alias") +
                            textField("custom", "true") + textField("input", "\\{ car \\} ") +
                            textField("language", "--") + textField("namespace", "\\{ ns1 \\} ") +
                            "<field name=\"output\" type=\"mapping\" "
                            "value=\"5.0000000E-001\">\nautomobile \n</field>\n</doc>\n";
  std::string reply = node->ask("DEFINE\n" + docSet({alias}));
  ASSERT_TRUE(contains(reply, "<DEFINE type=\"DEFINE\" total=\"1\"")) << reply;

  // EXACT compares the whole field value. The input was sent with token markup and is asked for as
  // plain "car", so the markup must not count in the comparison.
  const std::string list =
      "COLLECTION mappings @type:alias AND EXACT input:\"car\" AND EXACT namespace:\"ns1\" AND "
      "custom:true PRINT FIELDS *";
  reply = node->ask(list);
  EXPECT_TRUE(contains(reply, "<doc key=\"@type,namespace,input\"")) << reply;
  EXPECT_TRUE(contains(reply, "<field name=\"output\" type=\"mapping\" value=\"5.0000000E-001\">"))
      << reply;
  EXPECT_TRUE(find("body:car").empty()) << "mappings are no documents";

  // The deletion is the same document with a delete field added. rfind finds the closing tag at
  // the end of the text, so the new field lands inside the doc element.
  std::string deletion = alias;
  deletion.insert(deletion.rfind("</doc>"), textField("delete", "true"));
  node->ask("DEFINE\n" + docSet({deletion}));
  // The space in "<doc " matters: without it, a "<docset>" in the reply would match as well.
  EXPECT_FALSE(contains(node->ask(list), "<doc ")) << "deleted";
}

TEST_F(NodeServerTest, ItsParameterCanBeReadAndChanged) {
  // The test has defined nothing yet, so the node must offer this parameter with values of its
  // own.
  std::string reply = node->ask(
      "COLLECTION mappings @type:parameter AND EXACT input:\"resultcount\" PRINT FIELDS *");
  EXPECT_TRUE(contains(reply, "<field name=\"hardmax\">1000</field>")) << reply;
  EXPECT_EQ(find("not null").size(), 3u);

  const std::string changed =
      "<doc key=\"@type,namespace,input\">\n" + textField("@type", "parameter") +
      textField("input", "resultcount") + textField("namespace", "default") +
      textField("hardmin", "1") + textField("hardmax", "1000") +
      "<field name=\"output\" type=\"mapping\" value=\"2.0000000E+000\">\n2\n</field>\n</doc>\n";
  node->ask("DEFINE\n" + docSet({changed}));
  // The same query returned three ids before the change and returns two now: the new output value
  // of 2 caps a query that names no count, without a restart.
  EXPECT_EQ(find("not null").size(), 2u);
}

TEST_F(NodeServerTest, AdministrationAndNodeStates) {
  EXPECT_TRUE(contains(node->ask("ping"), "<ping"));
  std::string status = node->ask("status");
  EXPECT_TRUE(contains(status, "<num_total_documents>3</num_total_documents>")) << status;
  EXPECT_TRUE(contains(status, "node-status=\"run\"")) << status;
  EXPECT_TRUE(contains(node->ask("purge"), "<admin success=\"true\"/>"));

  // The states are tried in turn: offline rejects queries, readonly answers queries but rejects
  // changes, and run takes both again.
  std::string changed = node->ask("setnodestatus offline permanent");
  EXPECT_TRUE(contains(changed, "<admin success=\"true\" state=\"offline\"/>")) << changed;
  EXPECT_TRUE(contains(node->ask("body:dogs"), "<rejected>"))
      << "an offline node sends the client elsewhere";
  EXPECT_TRUE(contains(node->ask("setnodestatus readonly "), "success=\"true\""));
  EXPECT_EQ(find("body:cats"), std::vector<std::string>{"d2"});
  // This rejected deletion must leave d2 in place, as the last line of the test expects the same
  // command to delete exactly one document.
  EXPECT_TRUE(contains(node->ask("DELETE body:cats\n"), "<rejected>"));
  // A state name the node does not know is refused with success="false".
  EXPECT_TRUE(contains(node->ask("setnodestatus sleepy x"), "success=\"false\""));
  node->ask("setnodestatus run x");
  EXPECT_TRUE(contains(node->ask("DELETE body:cats\n"), "<numDeleted total=\"1\"/>"));
}

TEST_F(NodeServerTest, NodesOnOneFolderAreAClusterThatSharesTheIndex) {
  // The second node opens the same data folder and is told of the first as a peer; the first was
  // started without knowing of it.
  node::NodeConfig config = configFor(data.path());
  config.peers.push_back(node::Peer{"127.0.0.1", node->server->port()});
  auto second = std::make_unique<RunningNode>(config);

  std::string cluster = second->ask("status cluster");
  EXPECT_TRUE(contains(cluster, "query-state=\"complete\"")) << cluster;
  EXPECT_TRUE(contains(cluster, "name=\"127.0.0.1:" + std::to_string(node->server->port()) + "\""))
      << cluster;

  std::string added =
      second->ask("ADD\n" + docSet({document("d4", "doc", textField("body", "shared "))}));
  std::size_t at = added.find("transactionID=\"");
  ASSERT_NE(at, std::string::npos) << added;
  // 15 is the length of the marker with its opening quote, so at + 15 is where the value starts.
  // With at = 10 and the closing quote at 28, the value has 28 - 10 - 15 = 3 characters.
  std::string tid = added.substr(at + 15, added.find('"', at + 15) - at - 15);
  // The question goes to the first node although the second took the ADD, so the shared index must
  // already hold the document when the reply is sent.
  EXPECT_EQ(find("body:shared"), std::vector<std::string>{"d4"}) << "committed before the reply";
  EXPECT_TRUE(contains(node->ask("status cluster"), "docset-tid=\"" + tid + "\""));

  // Stops the first node for good; the second must then report its peer as offline and the cluster
  // as impaired.
  node.reset();
  cluster = second->ask("status cluster");
  EXPECT_TRUE(contains(cluster, "query-state=\"impaired\"")) << cluster;
  EXPECT_TRUE(contains(cluster, "state=\"offline\"")) << cluster;
}

TEST_F(NodeServerTest, ServesChangesAndQueriesConcurrently) {
  constexpr int WRITERS = 4;
  constexpr int DOCS_EACH = 5;
  std::vector<std::thread> threads;
  threads.reserve(WRITERS);
  // Raised from several threads at once, hence atomic. It is read after the joins.
  std::atomic<int> failures{0};
  for (int writer = 0; writer < WRITERS; ++writer) {
    threads.emplace_back([&, writer] {
      for (int i = 0; i < DOCS_EACH; ++i) {
        // Ids such as "w2-3" are unique across the writers, so no ADD replaces another's document
        // and the final count is 4 * 5 = 20.
        std::string id = "w" + std::to_string(writer) + "-" + std::to_string(i);
        if (!contains(
                node->ask("ADD\n" + docSet({document(id, "doc", textField("body", "busy "))})),
                "total=\"1\""))
          ++failures;
        if (!contains(node->ask("body:busy PRINT  results[0-100]"), "<results total=")) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  // The window of 100 is wider than the 20 documents, so the window does not limit the count.
  EXPECT_EQ(find("body:busy PRINT  results[0-100]").size(),
            static_cast<std::size_t>(WRITERS * DOCS_EACH));
}

TEST_F(NodeServerTest, FindsEverythingAgainAfterARestart) {
  // The old node must be gone before the new one opens the folder. Assigning alone would not do:
  // the right side is built first, while the old node still runs.
  node.reset();
  node = std::make_unique<RunningNode>(data.path());
  EXPECT_EQ(find("body:run_"), std::vector<std::string>{"d1"});
  EXPECT_EQ(find("RANGE size[20,20]"), std::vector<std::string>{"d2"});
}

// Starts its own node because the limits have to be in the configuration before it starts, and the
// fixture's node runs with the usual ones.
TEST(NodeServerLimitsTest, AStalledClientGetsAnErrorAndTheBacklogIsTold) {
  testsupport::TempDir data;
  node::NodeConfig config = configFor(data.path());
  config.idleTimeout = std::chrono::milliseconds(300);
  // With one place, a single open connection is enough to put the next one over the limit.
  config.maxConnections = 1;
  RunningNode node(config);

  {
    RawSocket stalled(node.server->port());
    // Once the greeting has arrived, the node has accepted this connection and its one place is
    // taken. Only then is the second client sure to be the extra one.
    stalled.receive("\n");
    // The request stops in the middle of a word and the socket stays open, so the idle timeout of
    // 300 ms has to end it.
    stalled.send("KEY " + std::string(REQUEST_KEY) + " body:do");
    {
      RawSocket extra(node.server->port());
      std::string line = extra.receive("\n");
      EXPECT_TRUE(contains(line, "Handshake connection queue backlog exceeds maximum")) << line;
    }
    EXPECT_TRUE(contains(stalled.receive("</response>"), "<error>Request timed out"))
        << "a client that stalls";
  }
  bool answered = false;
  // The node may need a moment to free the place after the socket closes, so a refused ping is
  // tried again, up to 40 times with 50 ms between, about two seconds in waits.
  for (int attempt = 0; attempt < 40 && !answered; ++attempt) {
    answered = contains(node.ask("ping"), "<ping");
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(answered) << "the node goes on";
}

}  // namespace

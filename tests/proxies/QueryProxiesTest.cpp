/*
 * Runs query and mapping requests against a scripted node and checks the response and the objects
 * read from it. A request is built from a connection, a query and optional analyses, and Execute
 * returns a response that hands out doc sets, groups, corrections and enumerators as views of
 * itself. Those views share the response's lifetime: they keep it alive when its handle is
 * dropped, and they fail together once it is disposed. The tests also change a doc set under
 * existing group lists, dispose a response during a read on another thread, and hand over null or
 * disposed parts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/ISearchMappingDocSet.h"
#include "proxies/PQXInternalQuery.h"
#include "proxies/PQXMappingQueryRequest.h"
#include "proxies/PQXPartitionAnalysis.h"
#include "proxies/PQXQueryRequest.h"
#include "tests/proxies/ProxyFixture.h"

namespace {

using namespace proxytest;
namespace basalt = com::brindle::basalt;
using bedrock::FrameworkString;
using bedrock::XPException;
using bedrock::XPIllegalArgumentException;
using bedrock::XPNullPointerException;
using Query = std::shared_ptr<basalt::search::ISearchQuery>;
using Analysis = std::shared_ptr<basalt::search::ISearchGroupingAnalysis>;
using Ids = std::vector<FrameworkString>;

// The expectations below rest on how the two documents differ: d1 has a highlighted passage and
// belongs to group 1 of analysis 1, while d2 has neither. The group claims a total of 10 although
// one listed document is a member, so a count of printed documents can be told apart from the
// total.
const char kReply[] = R"(<reply>
<request duration="0.25" client="c1"/>
<results total="42" matches="40" first="1" last="2" steps="7" timeout="no"/>
<original token="helo"><correction count="12" token="hello"/><correction count="3" token="help"/></original>
<analysis numUncategorized="5" partial="true">
  <group id="1" total="10" type="t" label="Red"><query>color:red</query></group>
</analysis>
<docset>
 <doc key="@id,@type" score="1.5" node="n1">
   <field name="@id">d1</field><field name="@type">web</field>
   <kwic><field name="title">hello world</field><token>hello</token></kwic>
   <groupMembership analysis="1" group="1"/>
 </doc>
 <doc key="@id,@type" node="n2"><field name="@id">d2</field><field name="@type">web</field></doc>
</docset>
</reply>)";

class QueryProxiesTest : public RequestProxyTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so a query or analysis changed by one
  // test does not reach the next.
  Query query = std::make_shared<search::searchinternal::PQXInternalQuery>(u"body:hello");
  Analysis colours = std::make_shared<search::PQXPartitionAnalysis>(u"colour", 4);
};

// One query there and back: the response's views are made once and handed
// out again; lookups by an analysis that was not sent fail and cache nothing.
TEST_F(QueryProxiesTest, QueryTravelsThereAndBack) {
  auto node = answering(kReply);
  search::PQXQueryRequest request(connectionTo(*node), query);
  request.AddAnalysis(colours);
  auto response = request.Execute();
  EXPECT_EQ(42, response->GetTotal());
  EXPECT_EQ(FrameworkString(u"c1"), response->GetClient());

  auto docs = response->GetDocSet();
  // Compares shared pointers, so it demands the very same view object and not merely equal
  // content.
  EXPECT_EQ(docs, response->GetDocSet());
  // An ordinary query must not yield a mapping doc set; the mapping test at the end expects the
  // opposite.
  EXPECT_EQ(nullptr, std::dynamic_pointer_cast<basalt::search::ISearchMappingDocSet>(docs));
  ASSERT_EQ(2, docs->Size());
  auto d1 = docs->Get(u"d1", u"web");
  auto kwics = response->GetKWICSet(d1);
  EXPECT_EQ(kwics, response->GetKWICSet(d1));
  // The passages are kept per document: d2 gets an object of its own although the reply has no
  // passage for it.
  EXPECT_NE(kwics, response->GetKWICSet(docs->Get(u"d2", u"web")));

  auto corrections = response->GetSpellingCorrections();
  ASSERT_EQ(1u, corrections.size());
  // Vector equality compares the pointers inside, so the second call has to return the same
  // correction objects.
  EXPECT_EQ(corrections, response->GetSpellingCorrections());
  EXPECT_EQ(FrameworkString(u"helo"), corrections[0]->GetOriginalToken());
  EXPECT_EQ((std::vector<FrameworkString>{u"hello", u"help"}),
            corrections[0]->GetCorrectedTokens());
  EXPECT_EQ((std::vector<int>{12, 3}), corrections[0]->GetCorrectionFrequencies());

  auto groups = response->GetAnalysisResults(colours);
  ASSERT_EQ(1u, groups.size());
  EXPECT_EQ(groups, response->GetAnalysisResults(colours));
  EXPECT_EQ(FrameworkString(u"Red"), groups[0]->GetLabel());
  // Counts the listed documents that name the group as theirs. That gives 1 here, not the 10 from
  // the group's total attribute.
  EXPECT_EQ(1, response->GetNumPrintedDocsInGroup(groups[0]));
  std::vector<FrameworkString> inGroup;
  for (const auto& doc : response->GetPrintedDocsInGroup(groups[0]))
    inGroup.push_back(doc->GetId());
  EXPECT_EQ(std::vector<FrameworkString>{u"d1"}, inGroup);
  // The count comes back as text, taken from numUncategorized in the reply.
  EXPECT_EQ(FrameworkString(u"5"), response->GetNumUncategorizedForAnalysis(colours));
  EXPECT_TRUE(response->AnalysisIsPartial(colours));

  // This analysis was never added to the request, so the response has no results to match it with.
  Analysis other = std::make_shared<search::PQXPartitionAnalysis>(u"size", 2);
  // The second round matters: had the first failed lookup left an entry behind, the repeat would
  // return it instead of throwing again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    expectThrows<XPIllegalArgumentException>(
        [&] { response->GetAnalysisResults(other); },
        "The requested analysis was not present in the corresponding query request");
  }
  EXPECT_THROW(response->GetAnalysisResults(nullptr), XPNullPointerException);
  EXPECT_THROW(response->GetKWICSet(nullptr), XPNullPointerException);
}

// Views keep a dropped response alive, and all fail once it was disposed.
TEST_F(QueryProxiesTest, ViewsOfADisposedResponseThrow) {
  // Holds one scripted answer for each of the two Execute calls in this test.
  auto node = std::make_unique<testsupport::ScriptedNode>(std::vector<testsupport::NodeScript>{
      testsupport::ScriptedNode::answering(kGreeting, kReply),
      testsupport::ScriptedNode::answering(kGreeting, kReply)});
  search::PQXQueryRequest request(connectionTo(*node), query);
  request.AddAnalysis(colours);

  // After this statement the doc set is the one remaining handle on the first response, so reading
  // d2 proves that a view keeps the native data alive.
  auto kept = request.Execute()->GetDocSet();  // the response itself is dropped at once
  EXPECT_EQ(FrameworkString(u"d2"), kept->Get(u"d2", u"web")->GetId());

  // A second, separate response, so that disposing it can be shown to leave the first one's doc
  // set untouched.
  auto response = request.Execute();
  auto docs = response->GetDocSet();
  auto doc = docs->Get(u"d1", u"web");
  auto kwics = response->GetKWICSet(doc);
  auto correction = response->GetSpellingCorrections().at(0);
  auto group = response->GetAnalysisResults(colours).at(0);
  // Fetched before the disposal and not advanced yet, so the first MoveNext happens on a response
  // that is already gone.
  auto printed = response->GetPrintedDocsNotInAnyGroup();
  response->Dispose();
  // The lambdas capture the handles by reference and run later, in the loop, while those locals
  // still exist.
  const std::vector<std::pair<const char*, std::function<void()>>> uses = {
      {"response", [&] { response->GetTotal(); }},
      {"doc set", [&] { docs->Size(); }},
      {"document", [&] { doc->GetId(); }},
      {"kwic set", [&] { kwics->GetKWICs(); }},
      {"correction", [&] { correction->GetOriginalToken(); }},
      {"group", [&] { group->GetLabel(); }},
      {"iterator", [&] { printed->MoveNext(); }},
  };
  for (const auto& [name, use] : uses) {
    SCOPED_TRACE(name);
    EXPECT_THROW(use(), XPNullPointerException);
  }
  // Belongs to the first response, which was never disposed.
  EXPECT_EQ(FrameworkString(u"d2"), kept->Get(u"d2", u"web")->GetId());
}

// Walks the enumerator from its current position to the end and uses it up, so a caller who needs
// the ids twice has to fetch a new one.
Ids idsOf(const std::shared_ptr<
          basalt::search::IXPEnumerator<std::shared_ptr<basalt::search::ISearchDoc>>>& docs) {
  Ids ids;
  for (const auto& doc : docs) ids.push_back(doc->GetId());
  return ids;
}

// Documents removed from a response's doc set, or cleared away, leave its
// group lists too: the lists and counts agree with the set, also for a walk
// that began before the change.
TEST_F(QueryProxiesTest, RemovedDocumentsLeaveTheGroupLists) {
  using DocSet = std::shared_ptr<basalt::search::ISearchDocSet>;
  struct Case {
    const char* name;
    std::function<void(const DocSet&)> change;
    Ids inGroup;
    Ids inNoGroup;
  };
  // Without a change the lists would be d1 in the group and d2 in none. The padded id in the
  // second case still removes d2, so blanks around an id do not count. In the last case the new d1
  // has the old id and type but appears in neither list: membership belongs to the document that
  // came with the reply, not to its key.
  const std::vector<Case> cases = {
      {"remove the grouped one",
       [](const DocSet& docs) { docs->Remove(u"d1", u"web"); },
       {},
       {u"d2"}},
      {"remove the other", [](const DocSet& docs) { docs->Remove(u" d2 ", u"web"); }, {u"d1"}, {}},
      {"clear", [](const DocSet& docs) { docs->Clear(); }, {}, {}},
      {"clear and add again",
       [](const DocSet& docs) {
         docs->Clear();
         docs->Add(u"d1", u"web");
       },
       {},
       {}},
  };
  auto node = answering(kReply);
  search::PQXQueryRequest request(connectionTo(*node), query);
  request.AddAnalysis(colours);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new response for each case, since the change made to a doc set would otherwise carry over
    // into the next one.
    auto response = request.Execute();
    auto group = response->GetAnalysisResults(colours).at(0);
    // Obtained before the change but first advanced after it, so it shows that a walk checks the
    // set as it goes and does not work from a list fixed at the start.
    auto walkBegun = response->GetPrintedDocsNotInAnyGroup();
    c.change(response->GetDocSet());
    EXPECT_EQ(c.inGroup, idsOf(response->GetPrintedDocsInGroup(group)));
    EXPECT_EQ(static_cast<int>(c.inGroup.size()), response->GetNumPrintedDocsInGroup(group));
    EXPECT_EQ(c.inNoGroup, idsOf(response->GetPrintedDocsNotInAnyGroup()));
    EXPECT_EQ(static_cast<int>(c.inNoGroup.size()), response->GetNumPrintedDocsNotInAnyGroup());
    EXPECT_EQ(c.inNoGroup, idsOf(walkBegun));
  }
}

// A response disposed on one thread while another reads through one of its
// views (a document, the doc set): the read in flight ends on a live object,
// and the reads after it throw XPNullPointerException. Under the sanitizers a
// read of freed memory or a race fails the test; the long field keeps each
// read in flight for a while, and the rounds give the disposal many chances
// to meet one.
TEST_F(QueryProxiesTest, DisposeOnAnotherThreadLetsACallInFlightEnd) {
  using DocSet = std::shared_ptr<basalt::search::ISearchDocSet>;
  using Doc = std::shared_ptr<basalt::search::ISearchDoc>;
  constexpr int kRounds = 100;
  // A field of 65536 characters, which takes long enough to copy that a disposal can fall into the
  // middle of a read.
  const std::string body(1 << 16, 'b');
  const struct {
    const char* name;
    std::function<FrameworkString(const DocSet&, const Doc&)> read;
  } views[] = {
      {"a document", [](const DocSet&, const Doc& doc) { return doc->GetField(u"body"); }},
      {"the doc set",
       [](const DocSet& docs, const Doc&) { return docs->Get(u"d1", u"web")->GetField(u"body"); }},
  };
  auto node = answering(
      "<reply><results total='1' matches='1' first='1' last='1'/><docset><doc key='@id,@type' "
      "node='n1'><field name='@id'>d1</field><field name='@type'>web</field><field name='body'>" +
      body + "</field></doc></docset></reply>");
  search::PQXQueryRequest request(connectionTo(*node), query);
  for (const auto& view : views) {
    SCOPED_TRACE(view.name);
    for (int round = 0; round < kRounds; ++round) {
      auto response = request.Execute();
      auto docs = response->GetDocSet();
      auto doc = docs->Get(u"d1", u"web");
      // Tells the main thread that at least one read returned the full text.
      std::atomic<bool> reading = false;
      // Lets the main thread's wait end even if the very first read fails; waiting for a good read
      // alone could then spin forever.
      std::atomic<bool> stopped = false;
      // A plain string suffices, because the main thread reads it after join, which orders the
      // reader's writes before that read.
      std::string outcome;  // the reader's, until it stopped
      std::thread reader([&] {
        try {
          while (view.read(docs, doc).Utf16().size() == body.size()) reading = true;
          // Reached when a read returned normally but with a different length, which must not
          // happen: a read gives the whole text or throws.
          outcome = "a read gave other text";
        } catch (const XPNullPointerException&) {
          outcome = "ended";
        } catch (const std::exception& error) {
          outcome = error.what();
        }
        stopped = true;
      });
      while (!reading && !stopped) std::this_thread::yield();
      // Runs after a first complete read, while the reader keeps looping, so the disposal lands
      // during a read or between two of them. Both have to end in XPNullPointerException on a
      // later read.
      response->Dispose();
      // The reader uses locals of this round by reference, so it has to finish before they go out
      // of scope.
      reader.join();
      ASSERT_EQ("ended", outcome) << "round " << round;
    }
  }
}

// A request whose query, connection or analysis was disposed sends nothing.
TEST_F(QueryProxiesTest, RequestOverADisposedPartThrowsBeforeSending) {
  auto node = answering(kReply);
  struct Case {
    const char* name;
    // Takes all three parts, so that each case can dispose one of them and leave the other two
    // intact.
    std::function<void(Connection&, Query&, Analysis&)> dispose;
  };
  const std::vector<Case> cases = {
      {"query", [](Connection&, Query& q, Analysis&) { q->Dispose(); }},
      {"connection", [](Connection& c, Query&, Analysis&) { c->Dispose(); }},
      {"analysis", [](Connection&, Query&, Analysis& a) { a->Dispose(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Disposal is final, so each case builds its own parts.
    Connection con = connectionTo(*node);
    Query q = std::make_shared<search::searchinternal::PQXInternalQuery>(u"body:hello");
    Analysis a = std::make_shared<search::PQXPartitionAnalysis>(u"colour", 4);
    search::PQXQueryRequest request(con, q);
    request.AddAnalysis(a);
    // Comes after the request was built and the analysis added, so the failure arises at the time
    // of use and not on construction.
    c.dispose(con, q, a);
    expectThrows<XPNullPointerException>([&] { request.Execute(); }, "Peer cannot be null.");
    // A setter that sends nothing fails as well: the request as a whole is unusable once one of
    // its parts is gone.
    EXPECT_THROW(request.SetResultUpperBound(5), XPNullPointerException);
  }
  // The one node served all the cases, so a count of 0 shows that none of them got as far as
  // opening a connection.
  EXPECT_EQ(0, node->connectionCount());

  // Here the query is disposed before the request exists, so the constructor itself has to refuse
  // it.
  Query freed = std::make_shared<search::searchinternal::PQXInternalQuery>(u"x");
  freed->Dispose();
  expectThrows<XPNullPointerException>([&] { search::PQXQueryRequest(connectionTo(*node), freed); },
                                       "Peer cannot be null.");
}

TEST_F(QueryProxiesTest, ConstructorAndAnalysisArgumentsAreChecked) {
  auto node = answering(kReply);
  expectThrows<XPNullPointerException>([&] { search::PQXQueryRequest(nullptr, query); },
                                       "Reference cannot be null.");
  expectThrows<XPNullPointerException>(
      [&] { search::PQXQueryRequest(connectionTo(*node), nullptr); }, "Reference cannot be null.");
  search::PQXQueryRequest request(connectionTo(*node), query);
  expectThrows<XPNullPointerException>([&] { request.AddAnalysis(nullptr); },
                                       "Reference cannot be null.");
  // The null pointer becomes a null string, so the text comes from the string conversion and not
  // from the check for null references.
  expectThrows<XPNullPointerException>([&] { request.AddResultField(nullptr); },
                                       "Attempt to convert a null String");
}

// Mapping listings: the short forms send empty input and namespace, and the
// doc set of the answer is a mapping doc set.
TEST_F(QueryProxiesTest, MappingListingsAnswerMappingDocSets) {
  const std::string reply =
      "<r><results total='1' matches='1' first='0' last='0'/><docset><doc key='k'>"
      "<field name='@type'>alias</field><field name='input'>car</field></doc></docset></r>";
  // Two nodes, so that each records the command of one form and the two can be compared as text.
  auto shortForm = answering(reply);
  auto longForm = answering(reply);
  // The request is a temporary that is gone after this statement; the response is used on its own
  // below.
  auto response = search::PQXMappingQueryRequest(connectionTo(*shortForm)).ListMappings(u"alias");
  search::PQXMappingQueryRequest(connectionTo(*longForm)).ListMappings(u"alias", u"", u"");
  EXPECT_EQ(commandOf(*longForm), commandOf(*shortForm));
  auto docs = response->GetDocSet();
  EXPECT_NE(nullptr, std::dynamic_pointer_cast<basalt::search::ISearchMappingDocSet>(docs));
  EXPECT_EQ(docs, response->GetDocSet());
  EXPECT_EQ(1, docs->Size());
  // The type is compared exactly: a null connection gives a plain XPException here, not the
  // XPNullPointerException that the query request throws for the same mistake.
  expectThrows<XPException>(
      [] { search::PQXMappingQueryRequest(nullptr); },
      "Internal error: PQXMappingQueryRequest constructed with an instance of ISearchConnection "
      "that is not a PQXConnection");
}

}  // namespace

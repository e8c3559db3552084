// The request proxies against a real node: what they index is what they find.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "proxies/PQXAdminRequests.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXIndexRequest.h"
#include "proxies/PQXQueryRequest.h"
#include "proxies/PQXSingleHostConFactory.h"
#include "proxies/PQXTermQuery.h"
#include "tests/support/NodeSuite.h"

namespace {

namespace search = com::brindle::basalt::impl::search;
namespace basalt = com::brindle::basalt::search;
using com::brindle::bedrock::util::FrameworkString;

class NodeRoundTripTest : public testsupport::NodeSuite {
 protected:
  // The base set-up runs first. A fatal assertion in SetUp makes GoogleTest skip the test body, so
  // no proxy call is tried against a node that did not start.
  void SetUp() override {
    NodeSuite::SetUp();
    ASSERT_TRUE(node.start()) << node.error();
  }

  std::shared_ptr<basalt::ISearchConnection> connect() {
    return search::PQXSingleHostConFactory(u"127.0.0.1", node.port()).GetConnection();
  }
  // Opens a new connection and request on each call, so the answer reflects what the node holds at
  // that moment.
  std::vector<FrameworkString> find(const FrameworkString& word) {
    std::shared_ptr<basalt::ISearchQuery> query =
        std::make_shared<search::PQXTermQuery>(u"body", word, u"en");
    search::PQXQueryRequest request(connect(), query);
    request.AddResultField(u"*");
    std::vector<FrameworkString> ids;
    // The loop holds on to the enumerator alone, so the walk relies on it to keep the dropped
    // response's documents readable.
    for (const auto& doc : request.Execute()->GetDocSet()->GetEnumerator()) {
      ids.push_back(doc->GetId());
    }
    return ids;
  }
};

TEST_F(NodeRoundTripTest, IndexedDocumentsAreFoundAndDeletedOnesAreNot) {
  std::shared_ptr<basalt::ISearchDocSet> docs = std::make_shared<search::PQXDocSet>();
  docs->Add(u"a", u"web")->AddTokens(u"body", u"a zebra in the garden", u"en");
  docs->Add(u"b", u"web")->AddTokens(u"body", u"a horse in the field", u"en");
  search::PQXIndexRequest index(connect());
  // Set before Add, because the searches below follow at once and need the documents to be
  // searchable.
  index.SetTimeToWaitUntilCompleted(10);
  auto added = index.Add(docs);
  EXPECT_EQ(2, added->GetNumDocuments());
  EXPECT_TRUE(added->GetTransactionID()->isValid());
  EXPECT_TRUE(added->isSearchable(connect(), 10));

  EXPECT_EQ(std::vector<FrameworkString>{u"a"}, find(u"zebra"));
  EXPECT_EQ(std::vector<FrameworkString>{u"b"}, find(u"horse"));

  // Taking b out of the local set first leaves a as the one document that Delete names.
  docs->Remove(u"b", u"web");
  index.Delete(docs);
  EXPECT_TRUE(find(u"zebra").empty());

  // Has no expectation of its own: an exception from the ping fails the test.
  search::PQXPingRequest(connect()).Execute();
  auto status = search::PQXStatusRequest(connect()).Execute();
  EXPECT_FALSE(status->GetVersion().IsNull());
}

}  // namespace

// The request proxies against a real node: what they index is what they find.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/core/response/CQXDocsetTIDCache.h"
#include "inxight-wrapper/src/inxight_library.h"
#include "platform/linguistics/ResourceLocation.h"
#include "proxies/PQXAdminRequests.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXIndexRequest.h"
#include "proxies/PQXQueryRequest.h"
#include "proxies/PQXSingleHostConFactory.h"
#include "proxies/PQXTermQuery.h"
#include "searchutil/io/HandshakeSettings.h"
#include "tests/support/LocalNode.h"
#include "tests/support/TempDir.h"

namespace {

namespace search = com::brindle::basalt::impl::search;
namespace basalt = com::brindle::basalt::search;
using com::brindle::bedrock::util::FrameworkString;
using testsupport::LocalNode;

class NodeRoundTripTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    inxight_status status;
    ASSERT_EQ(inxight_initialize(lingkit::bundledResourceDirectory().c_str(), &status), IXS_OK)
        << status.message;
  }
  static void TearDownTestSuite() {
    inxight_status status;
    inxight_cleanup(&status);
  }
  void SetUp() override {
    BRSearchUtil::HandshakeSettings::setAcknowledgementWord(secret.word.c_str());
    BRSearchUtil::HandshakeSettings::setRequestKey(secret.key.c_str());
    CQXDocsetTIDCache::instance().clear();
    ASSERT_TRUE(node.start()) << node.error();
  }
  void TearDown() override {
    BRSearchUtil::HandshakeSettings::clearOverrides();
    CQXDocsetTIDCache::instance().clear();
  }

  std::shared_ptr<basalt::ISearchConnection> connect() {
    return search::PQXSingleHostConFactory(u"127.0.0.1", node.port()).GetConnection();
  }
  std::vector<FrameworkString> find(const FrameworkString& word) {
    std::shared_ptr<basalt::ISearchQuery> query =
        std::make_shared<search::PQXTermQuery>(u"body", word, u"en");
    search::PQXQueryRequest request(connect(), query);
    request.AddResultField(u"*");
    std::vector<FrameworkString> ids;
    for (const auto& doc : request.Execute()->GetDocSet()->GetEnumerator()) {
      ids.push_back(doc->GetId());
    }
    return ids;
  }

  testsupport::TempDir data;
  testsupport::NodeSecret secret = testsupport::NodeSecret::random();
  LocalNode node{SEARCH_NODE_PROGRAM, data.path(), secret};
};

TEST_F(NodeRoundTripTest, IndexedDocumentsAreFoundAndDeletedOnesAreNot) {
  std::shared_ptr<basalt::ISearchDocSet> docs = std::make_shared<search::PQXDocSet>();
  docs->Add(u"a", u"web")->AddTokens(u"body", u"a zebra in the garden", u"en");
  docs->Add(u"b", u"web")->AddTokens(u"body", u"a horse in the field", u"en");
  search::PQXIndexRequest index(connect());
  index.SetTimeToWaitUntilCompleted(10);
  auto added = index.Add(docs);
  EXPECT_EQ(2, added->GetNumDocuments());
  EXPECT_TRUE(added->GetTransactionID()->isValid());
  EXPECT_TRUE(added->isSearchable(connect(), 10));

  EXPECT_EQ(std::vector<FrameworkString>{u"a"}, find(u"zebra"));
  EXPECT_EQ(std::vector<FrameworkString>{u"b"}, find(u"horse"));

  docs->Remove(u"b", u"web");
  index.Delete(docs);
  EXPECT_TRUE(find(u"zebra").empty());

  search::PQXPingRequest(connect()).Execute();
  auto status = search::PQXStatusRequest(connect()).Execute();
  EXPECT_FALSE(status->GetVersion().IsNull());
}

}  // namespace

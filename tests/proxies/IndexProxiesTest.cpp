/*
 * Follows index requests from argument checks through sending to the response, with a scripted
 * node standing at the far end. Document sets go in as proxies, and replies or conversion failures
 * come back as proxies over native responses. The tests also settle who keeps what alive: a
 * transaction id outlives its response, and a query response outlives the profile response it came
 * from. The last test covers the ordering, hashing and validity of transaction ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "capi/core/response/CQXProfileResponse.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "platform/host/DelveException.h"
#include "proxies/PQXConvertException.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXIndexRequest.h"
#include "proxies/PQXInternalQuery.h"
#include "proxies/PQXMappingIndexRequest.h"
#include "proxies/PQXProfileQuery.h"
#include "proxies/PQXProfileResponse.h"
#include "proxies/PQXTransactionID.h"
#include "tests/proxies/ProxyFixture.h"

namespace {

using namespace proxytest;
namespace basalt = com::brindle::basalt;
using basalt::exceptions::DelveConvertException;
using bedrock::FrameworkString;
using bedrock::XPIllegalArgumentException;
using bedrock::XPNullPointerException;
using DocSet = std::shared_ptr<basalt::search::ISearchDocSet>;

// The type serves as the request's type, the element name and that element's type attribute: "ADD"
// gives <ADD type='ADD' total='2' .../>. The total is fixed at 2.
std::string indexReply(const char* type, const char* tid) {
  return std::string("<r><request type='") + type + "'/><" + type + " type='" + type +
         "' total='2' transactionID='" + tid + "'/></r>";
}

// The order matters: failed positions are counted from zero, so 1 means "b" and 3 means "d" in the
// conversion test.
DocSet fiveDocs() {
  DocSet docs = std::make_shared<search::PQXDocSet>();
  for (const char16_t* id : {u"a", u"b", u"c", u"d", u"e"}) docs->Add(id, u"web");
  return docs;
}

std::vector<FrameworkString> idsOf(
    const std::vector<std::shared_ptr<basalt::search::ISearchDoc>>& docs) {
  std::vector<FrameworkString> ids;
  ids.reserve(docs.size());
  // A null slot is written as "<null>", so expected lists can name it and nothing is read through
  // a null pointer.
  for (const auto& doc : docs) ids.push_back(doc ? doc->GetId() : FrameworkString(u"<null>"));
  return ids;
}

class IndexProxiesTest : public RequestProxyTest {};

TEST_F(IndexProxiesTest, AddTravelsThereAndBack) {
  auto node = answering(indexReply("ADD", "1_1_300"));
  search::PQXIndexRequest request(connectionTo(*node));
  request.SetTimeToWaitUntilCompleted(0);
  auto response = request.Add(fiveDocs());
  EXPECT_EQ(FrameworkString(u"ADD"), response->GetRequestType());
  // The count is the reply's total of 2, not the five documents sent.
  EXPECT_EQ(2, response->GetNumDocuments());
  // The id is fetched before the response is disposed and must stay readable afterwards.
  auto tid = response->GetTransactionID();
  response->Dispose();
  EXPECT_EQ(FrameworkString(u"1_1_300"), tid->ToString());
  // The node answers on the request's first line; the documents may still be on their way.
  ASSERT_TRUE(node->waitForFinished(1, 5000));
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the command starts with this text.
  EXPECT_EQ(0, commandOf(*node).rfind("ADD\n<docset>", 0)) << commandOf(*node);
}

// A conversion failure names the failed documents in the set's order, with
// slots of positions that name none left null at the end, and carries the
// operation's response.
TEST_F(IndexProxiesTest, ConversionFailureNamesTheFailedDocuments) {
  struct Case {
    std::vector<std::uint32_t> failed;
    std::vector<FrameworkString> ids;
  };
  // Positions {3, 1} come back as b, d because the set's order decides, not the list's. In {1, 9}
  // there is no tenth document, so b comes first and the other slot stays null. An empty list
  // names no documents.
  const std::vector<Case> cases = {
      {{3, 1}, {u"b", u"d"}},
      {{1, 9}, {u"b", u"<null>"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    DocSet docs = fiveDocs();
    auto native = std::make_unique<CQXIndexResponse>();
    try {
      search::PQXGuardedConvert(docs, [&]() -> int {
        // release() gives the response up to the exception, so the handler below reads it through
        // the proxy and not through the local pointer, which is now null.
        throw EQXIndexRequestConvertException("2 documents failed", c.failed, native.release());
      });
      ADD_FAILURE() << "no exception";
    } catch (const DelveConvertException& error) {
      // The handler catches the framework's type, so callers need not know the proxy type that is
      // actually thrown.
      EXPECT_NE(nullptr, dynamic_cast<const search::PQXConvertException*>(&error));
      EXPECT_STREQ("2 documents failed", error.what());
      EXPECT_EQ(c.ids, idsOf(error.GetFailedDocs()));
      ASSERT_NE(nullptr, error.GetResponse());
      EXPECT_EQ(0, error.GetResponse()->GetNumDocuments());
    }
  }
  // Without a response from the node, the response proxy has none to read.
  try {
    search::PQXGuardedConvert(
        fiveDocs(), []() -> int { throw EQXIndexRequestConvertException("failed", {0}, nullptr); });
  } catch (const DelveConvertException& error) {
    EXPECT_EQ(std::vector<FrameworkString>{u"a"}, idsOf(error.GetFailedDocs()));
    EXPECT_THROW(error.GetResponse()->GetNumDocuments(), XPNullPointerException);
  }
}

// Wrong arguments fail before anything is sent.
TEST_F(IndexProxiesTest, ArgumentsAreCheckedBeforeSending) {
  auto node = answering(indexReply("ADD", "1_1_300"));
  search::PQXIndexRequest request(connectionTo(*node));
  // This is a valid ISearchQuery, so the call compiles; only the cast at run time finds that it is
  // not a profile query.
  std::shared_ptr<basalt::search::ISearchQuery> term =
      std::make_shared<search::searchinternal::PQXInternalQuery>(u"body:x");
  expectThrows<XPIllegalArgumentException>([&] { request.ProfileExisting(fiveDocs(), term); },
                                           "Unable to cast pointer down to TYPE.");
  expectThrows<XPNullPointerException>([&] { request.Add(nullptr); }, "Reference cannot be null.");
  // A disposed set is not a null pointer, but it has no native set left to send and must be
  // refused as well.
  DocSet freed = fiveDocs();
  freed->Dispose();
  EXPECT_THROW(request.Update(freed), XPNullPointerException);
  // Mapping requests need a mapping document set, so a plain one fails the same cast.
  expectThrows<XPIllegalArgumentException>(
      [&] { search::PQXMappingIndexRequest(connectionTo(*node)).Define(fiveDocs()); },
      "Unable to cast pointer down to TYPE.");
  // Every refusal above came before a connection was opened.
  EXPECT_EQ(0, node->connectionCount());

  expectThrows<XPNullPointerException>(
      [] { search::PQXIndexRequest(nullptr); },
      "Attempt to construct index request with null connection reference.");
  expectThrows<XPNullPointerException>(
      [] { search::PQXMappingIndexRequest(nullptr); },
      "Attempt to create MappingIndexRequest with null connection reference.");
}

// The query response of a profile response is the caller's: it outlives the
// profile response, which cannot be read without it.
TEST_F(IndexProxiesTest, ProfileResponseHandsItsQueryResponseOver) {
  // Nests a document set in a query response and that in a profile response, each handed over by
  // unique_ptr, so a single owner remains.
  auto makeProfile = [] {
    auto queryResponse = std::make_unique<CQXQueryResponse>(std::make_unique<CQXDocSet>());
    queryResponse->setCounts(3, 3, 0, 2, 1);
    return std::make_shared<search::PQXProfileResponse>(
        std::make_unique<CQXProfileResponse>(std::move(queryResponse), 2));
  };
  auto profile = makeProfile();
  auto queryResponse = profile->GetQueryResponse();
  // The profile still reads its total through the query response after that has been handed to the
  // caller.
  EXPECT_EQ(3, profile->GetTotal());
  EXPECT_FALSE(profile->MatchedQuery(u"a", u"web", 0));
  profile->Dispose();
  EXPECT_EQ(3, queryResponse->GetTotal());
  EXPECT_THROW(profile->GetTotal(), XPNullPointerException);

  auto other = makeProfile();
  // The reverse case: the profile itself is not disposed, but its query response is, and so
  // neither its total nor its matches can be read.
  other->GetQueryResponse()->Dispose();
  EXPECT_THROW(other->GetTotal(), XPNullPointerException);
  EXPECT_THROW(other->MatchedQuery(u"a", u"web", 0), XPNullPointerException);
}

TEST(TransactionIdProxy, OrdersPartByPartAsUnsigned) {
  using BRSearchUtil::IndexRecordID;
  auto id = [](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return std::make_shared<search::PQXTransactionID>(IndexRecordID(a, b, c));
  };
  // Read as signed, this value would be -1 and sort below zero; the cases expect it to sort above.
  const std::uint32_t max = 4294967295u;
  struct Case {
    std::shared_ptr<search::PQXTransactionID> left, right;
    int order;
  };
  // The first differing part decides: (1, 1, 5) is below (1, 2, 0) although its last part is
  // larger. A null id sorts before any of these, so comparing with it gives 1.
  const std::vector<Case> cases = {
      {id(1, 1, 5), id(1, 2, 0), -1},    {id(2, 0, 0), id(1, 9, 9), 1},
      {id(0, 1, 256), id(0, 1, 256), 0}, {id(max, max, max), id(0, 1, 0), 1},
      {id(0, 1, 0), nullptr, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.order, c.left->CompareTo(c.right)) << std::string(c.left->ToString().ToUtf8());
    // Equals must agree with an order of 0, which also makes it false for null.
    EXPECT_EQ(c.order == 0, c.left->Equals(c.right));
  }
  // The hash is the sum of the parts: 0 + 1 + 256 = 257.
  EXPECT_EQ(257, id(0, 1, 256)->GetHashCode());
  // 4294967295 + 2 + 3 = 4294967300, and taking off 4294967296 leaves 4.
  EXPECT_EQ(4, id(max, 2, 3)->GetHashCode());  // the sum wraps
  auto invalid = id(max, max, max);
  // An invalid id is still a live object that answers false; only after Dispose does the same call
  // throw.
  EXPECT_FALSE(invalid->isValid());
  EXPECT_EQ(FrameworkString(u"Invalid"), invalid->toString());
  invalid->Dispose();
  EXPECT_THROW(invalid->isValid(), XPNullPointerException);
}

}  // namespace

/*
 * Feeds short XML replies to the parsers for index, status, checkpoint, cluster status, log
 * analysis and admin replies, then checks the response objects those parsers fill. A test binds a
 * parser to a response by reference and sends the reply through the local parse(), which resets
 * the parser first, so one pair can read several replies in a row. Much of what is pinned down is
 * the difference between a value that is absent, one that is present but empty, and one that can't
 * be read. Replies whose content is refused are gathered in one table, with the message the parser
 * must give for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/core/response/CQXAdminResponses.h"
#include "capi/core/response/CQXCheckpointResponse.h"
#include "capi/core/response/CQXClusterStatusResponse.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "capi/core/response/CQXLogAnalysisResponse.h"
#include "capi/core/response/CQXStatusResponse.h"
#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/IndexRecordID.h"
#include "tests/support/UnresolvableHost.h"

namespace {

using BRSearchUtil::BRNode;
using BRSearchUtil::IndexRecordID;
using BRSearchUtil::String;

// What the unsigned 64-bit getters answer when a reply gave no value, the same bits as -1. It
// stays distinct from a real count of 0.
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// Parses the reply in one piece: true when the parse went through.
bool parse(CQXResponseParser& parser, const std::string& reply) {
  // Must come before the parse: tests reuse one parser and expect values of the earlier reply to
  // be gone, as when the index test sees 41 terms and then 0.
  parser.reset();
  // The final argument marks this buffer as the end of the reply, so a document that is still open
  // fails here instead of waiting for more data.
  return parser.parse(reply.data(), static_cast<int>(reply.size()), true) != 0;
}

// Turns the library string into a std::string that gtest can compare and print. The length is
// passed explicitly, so the copy does not stop at a null character inside the text.
std::string str(const String& text) { return std::string(text, text.getLength()); }

// The type of the request element decides which later element is read for the document count and
// transaction id. The first reply asks for ADD and takes 3 from the ADD element; the second asks
// for UPDATE, so the 9 of its ADD element is passed over and the 1 of UPDATE counts.
TEST(AdminResponseTest, IndexReplyFillsTheElementNamedByItsRequest) {
  CQXIndexResponse response;
  CQXIndexResponseParser parser(response);
  ASSERT_TRUE(parse(parser,
                    "<r><request type='ADD'/><ADD type='add' total='3' transactionID='2_5_300'/>"
                    "<numTerms total='41'/><numDeleted/></r>"));
  EXPECT_EQ(str(response.getRequestType()), "add");
  EXPECT_EQ(response.getNumDocuments(), 3);
  EXPECT_EQ(response.getNumTerms(), 41);
  EXPECT_EQ(response.getNumDeleted(), -1);  // present without its total
  // The three numbers of '2_5_300' become the constructor arguments in the same order.
  EXPECT_EQ(response.getTransactionID(), IndexRecordID(2, 5, 300));

  // An element of another name carries nothing; an unreadable id is invalid.
  ASSERT_TRUE(parse(parser,
                    "<r><request type='UPDATE'/><ADD total='9'/>"
                    "<UPDATE total='1' transactionID='Invalid'/></r>"));
  EXPECT_EQ(response.getNumDocuments(), 1);
  EXPECT_EQ(response.getNumTerms(), 0);  // absent: the reset value
  EXPECT_EQ(response.getTransactionID(), IndexRecordID::INVALID_RECORD_ID);
}

// The hits and misses elements don't say which cache they belong to; the cache element around them
// decides. The reply therefore mixes a cache with counts, one without, and a hits element that
// stands after the token cache has closed.
TEST(AdminResponseTest, StatusReplyAttributesCountsToTheRightCache) {
  CQXStatusResponse response;
  CQXStatusResponseParser parser(response);
  ASSERT_TRUE(parse(parser,
                    "<status><installDirectory>/opt/n</installDirectory><pid>4711</pid>"
                    "<num_live_documents> 12</num_live_documents><read_only>1</read_only>"
                    "<index_cache size='10'><hits>5</hits><misses>2</misses></index_cache>"
                    "<docset_cache size='7'/>"
                    "<health-info docsetsize='99' indexcache='20' total_physical='8589934592'/>"
                    "<token_cache size='3'/><hits>4</hits>"
                    "<error-message>first</error-message>"
                    "<error-message timestamp='t2'>second</error-message>"
                    "<cluster-info name='n1' partition-id='2' node-status='run'/>"
                    "<connections></connections></status>"));
  EXPECT_EQ(str(response.getInstallDirectory()), "/opt/n");
  EXPECT_EQ(str(response.getProcessID()), "4711");
  // The blank in front of the 12 in the reply does no harm to the number.
  EXPECT_EQ(response.getNumLiveDocuments(), 12);
  EXPECT_EQ(response.getReadOnlyFlag(), 1);
  EXPECT_EQ(response.getIndexCacheSize(), 20);  // health-info came later
  EXPECT_EQ(response.getIndexCacheHits(), 5);
  EXPECT_EQ(response.getIndexCacheMisses(), 2);
  EXPECT_EQ(response.getDocsetCacheSize(), 7);
  EXPECT_EQ(response.getDocsetCacheHits(), 0);  // no leak from index_cache
  EXPECT_EQ(response.getTokenCacheHits(), 0);   // hits after its end count for nothing
  EXPECT_EQ(response.getDocsetSize(), 99);
  // This is 2 to the power of 33, so a 32-bit value on the way would lose it.
  EXPECT_EQ(response.getTotalPhysicalMem(), 8589934592u);
  EXPECT_EQ(response.getAvailablePhysicalMem(), kAllBits);  // absent
  // Both error-message elements count, and the one without a timestamp still adds an entry to the
  // timestamps. The two lists thus stay in step, and an index into one fits the other.
  EXPECT_EQ(response.getTotalErrors(), 2);
  ASSERT_EQ(response.getErrorTimestamps().size(), 2u);
  EXPECT_EQ(str(response.getErrorTimestamps()[0]), "");
  EXPECT_EQ(str(response.getErrorMessages()[1]), "second");
  EXPECT_EQ(str(response.getNodeName()), "n1");
  EXPECT_EQ(response.getPartitionID(), 2);
  EXPECT_EQ(str(response.getNodeState()), "run");
  // An element with no text reads as 0 and lets the parse go through, unlike text without digits,
  // which stops it.
  EXPECT_EQ(response.getConnections(), 0);
}

// The replies are well-formed XML, so what stops the parse is the content: an attribute that is
// missing or a text that is not a number. The table keeps the exact wording, including the
// offending text, since callers see it through getMessage().
TEST(AdminResponseTest, BadRepliesStopTheParseWithTheirReason) {
  struct Case {
    const char* name;
    // A factory rather than a parser, because the rows need different parser classes behind one
    // base type, and a row should start with a parser that has no earlier error.
    std::function<std::unique_ptr<CQXResponseParser>()> parser;
    const char* reply;
    const char* message;
  };
  // Static objects can be used in the lambdas below without a capture, and they outlive the
  // parsers that hold references to them. Rows for the same kind of reply share one response.
  static CQXStatusResponse status;
  static CQXCheckpointResponse checkpoint;
  static CQXClusterStatusResponse cluster;
  static CQXSetNodeStatusResponse nodeStatus;
  static CQXLogAnalysisResponse logAnalysis;
  const std::vector<Case> cases = {
      {"status count without digits",
       [] { return std::make_unique<CQXStatusResponseParser>(status); },
       "<s><num_live_documents>abc</num_live_documents></s>", "Unable to parse integer: abc"},
      {"cluster-info without name",
       [] { return std::make_unique<CQXStatusResponseParser>(status); },
       "<s><cluster-info node-status='run'/></s>", "cluster-info element missing name attribute."},
      {"checkpoint flag without digits",
       [] { return std::make_unique<CQXCheckpointResponseParser>(checkpoint); },
       "<c><request_success>yes</request_success></c>", "Unable to parse integer: yes"},
      {"cluster without docset id",
       [] { return std::make_unique<CQXClusterStatusResponseParser>(cluster); },
       "<c><cluster-status query-state='complete' index-state='complete' lexicon-tid='0_1_0' "
       "latest-checkpoint-tid='0_1_0' cluster-home='h'/></c>",
       "cluster-status element missing docset-tid attribute."},
      {"node without state",
       [] { return std::make_unique<CQXClusterStatusResponseParser>(cluster); },
       "<c><node host='127.0.0.1' name='a'/></c>", "node element missing state attribute."},
      {"admin without success",
       [] { return std::make_unique<CQXSetNodeStatusResponseParser>(nodeStatus); },
       "<r><admin state='run'/></r>", "admin element missing success attribute."},
      {"node status without state",
       [] { return std::make_unique<CQXSetNodeStatusResponseParser>(nodeStatus); },
       "<r><admin success='true'/></r>", "admin element missing state attribute."},
      {"unreadable frequency",
       [] { return std::make_unique<CQXLogAnalysisResponseParser>(logAnalysis); },
       "<l><queries><query frequency='often'>x</query></queries></l>",
       "Unable to parse integer: often"},
      {"unreadable statistic",
       [] { return std::make_unique<CQXLogAnalysisResponseParser>(logAnalysis); },
       "<l><queries-per-day max='lots'/></l>", "Unable to parse float: lots"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    auto parser = row.parser();
    EXPECT_FALSE(parse(*parser, row.reply));
    // The code separates refused content from other parse failures; checking the message alone
    // would not show that.
    EXPECT_EQ(parser->getErrorCode(), CQXResponseParser::CONTENT_ERROR);
    EXPECT_EQ(str(parser->getMessage()), row.message);
  }
}

// Three replies go through one parser: one with almost nothing in it for the defaults, one with
// odd flags and a repeated node, and one with large counts.
TEST(AdminResponseTest, CheckpointReplyReadsFlagsCountersAndNodeProgress) {
  CQXCheckpointResponse response;
  CQXCheckpointResponseParser parser(response);
  ASSERT_TRUE(parse(parser, "<c><coordinator>n2</coordinator></c>"));
  // The defaults differ by flag: the two success flags start as true, while create_in_progress
  // starts as false.
  EXPECT_TRUE(response.requestSuccess());  // absent counts as success
  EXPECT_TRUE(response.lastRequestSuccess());
  EXPECT_FALSE(response.createInProgress());
  EXPECT_EQ(str(response.getCoordinator()), "n2");

  ASSERT_TRUE(parse(parser,
                    "<c><request_success>2</request_success><create_in_progress>1"
                    "</create_in_progress><num_successful_restores>6</num_successful_restores>"
                    "<node name='b' copied='6000000000' total='9000000000'/>"
                    "<node name='a' total='10'/><node name='b' copied='1' total='2'/></c>"));
  EXPECT_FALSE(response.requestSuccess());  // only exactly 1 is true
  EXPECT_TRUE(response.createInProgress());
  EXPECT_EQ(response.getNumSuccessfulRestores(), 6);
  EXPECT_EQ(response.getNumBytesCopiedForNode("b"), 1u);  // the later one replaces
  // Node a gave a total but no copied attribute, so its copied count is unknown, not 0.
  EXPECT_EQ(response.getNumBytesCopiedForNode("a"), kAllBits);
  // Takes its own copy of the names before the lookup of zz further down, which changes the list.
  std::vector<String> names = response.getNodesInProcess();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(str(names[0]), "a");  // byte order, not reply order
  // Asking for a node the reply never named answers 0 but also adds that node, so the list grows
  // from a and b to three entries. The order of these two checks matters.
  EXPECT_EQ(response.getNumBytesTotalForNode("zz"), 0u);
  EXPECT_EQ(response.getNodesInProcess().size(), 3u);

  // Counts past 32 bits keep every bit.
  ASSERT_TRUE(parse(parser, "<c><node name='big' copied='6000000000' total='9000000000'/></c>"));
  // Cut to 32 bits, 6000000000 would come back as 1705032704.
  EXPECT_EQ(response.getNumBytesCopiedForNode("big"), 6000000000u);
  EXPECT_EQ(response.getNumBytesTotalForNode("big"), 9000000000u);
}

// One reply covers two partitions with three nodes, where a node belongs to the partition element
// around it. Several values are odd on purpose: an id, a host, a port and two states show which
// bad values are tolerated, in contrast to missing attributes, which stop the parse.
TEST(AdminResponseTest, ClusterStatusReadsPartitionsNodesAndIds) {
  CQXClusterStatusResponse response;
  // Before a reply is read, the restore texts hold NOP. The last check of this test finds it again
  // after a reply without a cluster-status element.
  EXPECT_EQ(str(response.getNamedRestoreToPath()), "NOP");
  CQXClusterStatusResponseParser parser(response);
  ASSERT_TRUE(
      parse(parser,
            "<c><cluster-status query-state='complete' index-state='impaired' lexicon-tid='1_1_1' "
            "docset-tid='3_1_500' latest-checkpoint-tid='bad' cluster-home='/h'/>"
            "<partition query-state='partial' index-state='x'>"
            "<node host='127.0.0.1' name='a' port='70000' state='run' isCreateCoordinator='1'/>"
            "<node host='" TEST_UNRESOLVABLE_HOST
            "' name='b' state='stall' isRestoreCoordinator='true'/>"
            "</partition><partition query-state='complete' index-state='complete'>"
            "<node host='127.0.0.2' name='c' port='9' state='sleepy'/></partition>"
            "<kbytes_used>5</kbytes_used><kbytes_used>6</kbytes_used></c>"));
  // State words become numbers: complete is 3, impaired 2 and partial 1. An unknown word such as
  // the x of the first partition becomes 0 and does not stop the parse.
  EXPECT_EQ(response.getClusterQueryState(), 3);
  EXPECT_EQ(response.getClusterIndexState(), 2);
  EXPECT_EQ(response.getPartitionQueryStates(), (std::vector<int>{1, 3}));
  EXPECT_EQ(response.getPartitionIndexStates(), (std::vector<int>{0, 3}));
  EXPECT_EQ(response.getNumPartitions(), 2);
  // The text bad is no readable id, yet it yields the invalid id rather than an error.
  EXPECT_EQ(response.getLatestCheckpointTID(), IndexRecordID::INVALID_RECORD_ID);
  EXPECT_EQ(str(response.getNamedRestoreToPath()), "");  // present element, absent attribute
  // The second kbytes_used replaces the first; the two are not added up to 11.
  EXPECT_EQ(response.getKbytesUsed(), 6);

  const std::vector<BRNode>& nodes = response.getNodeInfo();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].getAddress(), 0x7F000001u);
  EXPECT_EQ(nodes[0].getPort(), 4464);  // low 16 bits of 70000
  EXPECT_EQ(nodes[0].getHeartbeatState(), BRNode::NS_RUN);
  // A host name that can't be resolved does not drop the node from the list; it stays there with
  // address 0.
  EXPECT_EQ(nodes[1].getAddress(), 0u);  // unresolved: never this machine's address
  // Partitions are numbered from 0 in reply order, so node c of the second partition has 1.
  EXPECT_EQ(nodes[2].getPartitionID(), 1);
  // An unknown state word gives -1 for a node, not the 0 used for partitions. The cast allows a
  // comparison with a number that is not a named state.
  EXPECT_EQ(static_cast<int>(nodes[2].getHeartbeatState()), -1);
  bool create = false, restore = false;
  // Just the two coordinator flags are of interest, so the other outputs are passed as null.
  nodes[0].getHeartbeatInfo(nullptr, nullptr, nullptr, &create, &restore);
  EXPECT_TRUE(create);
  nodes[1].getHeartbeatInfo(nullptr, nullptr, nullptr, &create, &restore);
  EXPECT_FALSE(restore);  // "true" is not a number

  // The docset-tid 3_1_500 is an exclusive limit: id 500 itself is not searchable yet, 499 is. The
  // invalid id counts as searchable.
  EXPECT_FALSE(response.isSearchable(IndexRecordID(3, 1, 500)));
  EXPECT_TRUE(response.isSearchable(IndexRecordID(3, 1, 499)));
  EXPECT_TRUE(response.isSearchable(IndexRecordID::INVALID_RECORD_ID));

  ASSERT_TRUE(parse(parser, "<c/>"));  // a reset empties nodes and partitions
  EXPECT_EQ(response.getNumNodes(), 0);
  EXPECT_EQ(str(response.getNamedRestoreProgress()), "NOP");
}

// Runs the same replies through the node status and the purge parser, since both read the admin
// element; the purge side has no state to check.
TEST(AdminResponseTest, AdminElementTellsSuccessMessageAndState) {
  struct Case {
    const char* reply;
    bool success;
    const char* error;
    const char* state;
  };
  // Success needs the exact word true, so TRUE in capitals counts as a failure. A reply without an
  // admin element still parses, but is not a success either.
  const std::vector<Case> cases = {
      {"<r><admin success='true' state='run'/></r>", true, "", "run"},
      {"<r><admin success='TRUE' error-message='locked' state='stall'/></r>", false, "locked",
       "stall"},
      {"<r/>", false, "", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.reply);
    // Fresh objects for each row, so a success from the row before can't carry over.
    CQXSetNodeStatusResponse nodeStatus;
    CQXSetNodeStatusResponseParser nodeParser(nodeStatus);
    ASSERT_TRUE(parse(nodeParser, row.reply));
    EXPECT_EQ(nodeStatus.wasSuccessful(), row.success);
    EXPECT_EQ(str(nodeStatus.getErrorMessage()), row.error);
    EXPECT_EQ(str(nodeStatus.getState()), row.state);
    CQXPurgeResponse purge;
    CQXPurgeResponseParser purgeParser(purge);
    ASSERT_TRUE(parse(purgeParser, row.reply));
    EXPECT_EQ(purge.wasSuccessful(), row.success);
    EXPECT_EQ(str(purge.getErrorMessage()), row.error);
  }
  // Purge and soft reset never need a state.
  CQXSoftResetResponse reset;
  // The reply used here is the one that the node status parser refuses for its missing state.
  CQXSoftResetResponseParser resetParser(reset);
  EXPECT_TRUE(parse(resetParser, "<r><admin success='true'/></r>"));
  EXPECT_TRUE(reset.wasSuccessful());
}

// Query elements are filed by the section around them, so the stray one between the two sections
// must turn up in neither list. The sizes 2 and 1 check that.
TEST(AdminResponseTest, LogAnalysisKeepsQueriesOfTheirSectionsOnly) {
  CQXLogAnalysisResponse response;
  CQXLogAnalysisResponseParser parser(response);
  ASSERT_TRUE(parse(parser,
                    "<l><queries><query frequency='9'>fish &amp;amp; chips</query>"
                    "<query>no count</query></queries>"
                    "<query frequency='3'>stray</query>"
                    "<zero-results-queries><query frequency='2'>zz</query></zero-results-queries>"
                    "<queries-per-day max='10.5' min='1' mean='4' stddev='0.25'/>"
                    "<duration-query max='2'/><missingLog>2004-03-02</missingLog></l>"));
  std::vector<RankedQuery> common = response.getMostCommonQueries();
  ASSERT_EQ(common.size(), 2u);
  // The text is unescaped twice: XML parsing turns &amp;amp; into &amp;, and a second step turns
  // that into a plain ampersand.
  EXPECT_EQ(str(common[0].query), "fish & chips");
  EXPECT_EQ(common[0].frequency, 9);
  // A query without a frequency is kept with -1, whereas one with an unreadable frequency stops
  // the parse.
  EXPECT_EQ(common[1].frequency, -1);
  std::vector<RankedQuery> zero = response.getMostCommonZeroResultsQueries();
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(str(zero[0].query), "zz");
  EXPECT_FLOAT_EQ(response.getQueriesPerDayStats().max, 10.5f);
  EXPECT_FLOAT_EQ(response.getQueriesPerDayStats().stddev, 0.25f);
  EXPECT_FLOAT_EQ(response.getQueryDurationsStats().max, 2.0f);
  // The duration-query element gave just a max, so its min stays at 0.
  EXPECT_FLOAT_EQ(response.getQueryDurationsStats().min, 0.0f);
  ASSERT_EQ(response.getMissingLogs().size(), 1u);
  EXPECT_EQ(str(response.getMissingLogs()[0]), "2004-03-02");
}

}  // namespace

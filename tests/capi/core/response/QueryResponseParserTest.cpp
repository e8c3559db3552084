/*
 * Feeds literal XML replies to a query response parser and checks what reaches the response
 * object, or which error stops the parse. The fixture pairs one response with the parser that
 * fills it; its fixed analyses play the ones a query asked for. Where a test goes through many
 * replies, each round resets the parser, sets the requested analyses if they matter, feeds the
 * reply and then looks at the response. Reusing one pair this way also shows that nothing carries
 * over from one reply to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDoc.h"
#include "capi/core/response/CQXQueryResponseParser.h"
#include "tests/capi/core/response/ReplyFixtures.h"

namespace {

using BRSearchUtil::String;
using replyfixtures::feed;
using replyfixtures::FixedAnalysis;

// The stray token, query, tag and correction sit outside the parents that give them meaning and
// must leave no trace. The second group has no id, and d2 has no partition and no group
// membership, so the defaults are covered too. The reset test cuts this text in the middle of d1,
// at the tag whose text starts with a.
const char kFullReply[] = R"(<reply>
<request duration="0.25" client="c1"/>
<results total="42" matches="40" first="1" last="3" steps="7" timeout="no"/>
<token>stray</token><query>stray</query><tag>stray</tag><correction token="x"/>
<original token="helo"><correction count="12" token="hello"/><correction count="3" token="help"/></original>
<analysis numUncategorized="5" partial="true">
  <group id="1" total="10" type="t" label="Red"><query>color:red</query></group>
  <group total="4" type="t" label="None"/>
</analysis>
<docset>
 <doc key="@id,@type" score="1.5" partitionID="3" node="n1">
   <field name="@id">d1</field><field name="@type">web</field>
   <field name="title">Hello world</field>
   <field name="count" type="int32" value="7">7</field>
   <field name="rank" type="float" value="2.5"/>
   <tag>a  b</tag>
   <kwic><field name="title">hello &lt;world</field><token> hello </token></kwic>
   <groupMembership analysis="1" group="1"/>
   <groupMembership analysis="1" group="-1"/>
 </doc>
 <doc key="@id,@type" node="n2"><field name="@id">d2</field><field name="@type">web</field></doc>
</docset>
</reply>)";

class QueryResponseParserTest : public ::testing::Test {
 protected:
  // Declared before the parser, which gets its address: members are destroyed in reverse order, so
  // the response outlives the parser.
  CQXQueryResponse response{std::make_unique<CQXDocSet>()};
  CQXQueryResponseParser parser{&response};
  FixedAnalysis topics{"CLUSTER topics"};
  // Same clause text as topics but another object, so a lookup through it succeeds only if results
  // are found by text and not by address.
  FixedAnalysis sameTopics{"CLUSTER topics"};
  FixedAnalysis colours{"PARTITION colours"};
};

// Blocks of 7 bytes split tags and texts between calls. The second block, for instance, ends
// inside the word request, and the parser has to join the pieces.
TEST_F(QueryResponseParserTest, ReadsAWholeReplyInSmallBlocks) {
  parser.setRequestedAnalyses({&topics});
  ASSERT_TRUE(feed(parser, kFullReply, 7)) << parser.getMessage();

  EXPECT_FLOAT_EQ(response.getDuration(), 0.25f);
  EXPECT_EQ(std::string(response.getClient()), "c1");
  EXPECT_EQ(response.getTotal(), 42);
  EXPECT_EQ(response.getMatches(), 40);
  EXPECT_EQ(response.getFirst(), 1);
  EXPECT_EQ(response.getLast(), 3);
  EXPECT_EQ(response.getSteps(), 7);
  EXPECT_TRUE(response.queryTimedOut());  // present, whatever its value
  EXPECT_FALSE(response.maxExpansionsExceeded());
  EXPECT_FALSE(response.queryIsPartial());

  ASSERT_EQ(response.getSpellingCorrections().size(), 1u);
  const IQXSpellingCorrection& correction = *response.getSpellingCorrections()[0];
  EXPECT_EQ(std::string(correction.getOriginalToken()), "helo");
  EXPECT_EQ(correction.getCorrectedTokens(), (std::vector<String>{"hello", "help"}));
  EXPECT_EQ(correction.getCorrectionFrequencies(), (std::vector<int>{12, 3}));

  // an equal analysis object finds the results
  EXPECT_TRUE(response.analysisIsPartial(sameTopics));
  EXPECT_EQ(std::string(response.getNumUncategorizedForAnalysis(sameTopics)), "5");
  const AnalysisGroupList& groups = response.getAnalysisResults(sameTopics);
  ASSERT_EQ(groups.size(), 2u);
  // A group key pairs the position of the analysis, counted from 1, with the group id.
  EXPECT_EQ(groups[0]->getGroupKey(), (AnalysisGroupKey{1, 1}));
  EXPECT_EQ(std::string(groups[0]->getLabel()), "Red");
  EXPECT_EQ(std::string(groups[0]->getTotal()), "10");
  EXPECT_EQ(groups[1]->getGroupKey(), (AnalysisGroupKey{1, -1}));  // no id
  EXPECT_EQ(response.getNumPrintedDocsInGroup(*groups[0]), 1);
  // The membership of d1 in group -1 lands here, because a group without an id gets -1 as well.
  EXPECT_EQ(response.getNumPrintedDocsInGroup(*groups[1]), 1);
  auto inRed = response.getPrintedDocsInGroup(*groups[0]);
  ASSERT_TRUE(inRed->hasNext());
  EXPECT_EQ(std::string(inRed->next().getId()), "d1");
  EXPECT_FALSE(inRed->hasNext());
  ASSERT_EQ(response.getNumPrintedDocsNotInAnyGroup(), 1);
  EXPECT_EQ(std::string(response.getPrintedDocsNotInAnyGroup()->next().getId()), "d2");

  IQXDocSet& docs = *response.getDocSet();
  ASSERT_EQ(docs.size(), 2);
  auto& d1 = dynamic_cast<CQXDoc&>(docs.get("d1", "web"));
  EXPECT_FLOAT_EQ(docs.getScore("d1", "web"), 1.5f);
  EXPECT_EQ(d1.getPartitionID(), 3);
  EXPECT_EQ(std::string(d1.getNodeName()), "n1");
  EXPECT_EQ(std::string(d1.getResponseFieldText("title")), "Hello world");
  EXPECT_EQ(d1.getInt32NumericField("count"), 7);  // a number and a text
  EXPECT_EQ(std::string(d1.getResponseFieldText("count")), "7");
  EXPECT_FLOAT_EQ(d1.getFloatNumericField("rank"), 2.5f);
  EXPECT_EQ(d1.getTags(), (std::set<String>{"a", "b"}));
  EXPECT_EQ(docs.get("d2", "web").getPartitionID(), -1);

  IQXKWICSet& kwics = response.getKWICSet(d1);
  ASSERT_EQ(kwics.getKWICs().size(), 1u);
  // The token loses its surrounding blanks, while the context keeps the less-than sign escaped as
  // it was in the reply.
  EXPECT_EQ(kwics.getKWICs()[0]->getTokens(), (std::vector<String>{"hello"}));
  EXPECT_EQ(std::string(kwics.getKWICs()[0]->getContext()), "hello &lt;world");
  EXPECT_EQ(std::string(kwics.getKWICs()[0]->getField()), "title");
  EXPECT_TRUE(response.getKWICSet(docs.get("d2", "web")).getKWICs().empty());
}

TEST_F(QueryResponseParserTest, ResetAfterABrokenReplyLeavesOnlyTheNextReply) {
  parser.setRequestedAnalyses({&topics});
  const std::string full(kFullReply);
  // By this point a correction, an analysis and part of d1 have been read. Leftovers would show
  // below as extra documents or a second correction.
  EXPECT_FALSE(feed(parser, full.substr(0, full.find("<tag>a"))));
  parser.reset();
  // The requested analyses are not set again. Reset keeps them, otherwise this reply would fail
  // the count check with 1 returned against 0 requested.
  ASSERT_TRUE(feed(parser, kFullReply)) << parser.getMessage();
  EXPECT_EQ(response.getDocSet()->size(), 2);
  EXPECT_EQ(response.getSpellingCorrections().size(), 1u);
  parser.reset();
  EXPECT_EQ(response.getDocSet()->size(), 0);
  EXPECT_EQ(response.getTotal(), 0);
}

// A reply that must be refused, with the number of analyses the parser is told to expect before
// reading it.
struct BadReply {
  const char* name;
  std::string reply;
  int requested;
  const char* message;  // empty: any text
};

TEST_F(QueryResponseParserTest, WhatCannotBeReadStopsTheParseWithAContentError) {
  // The message pins down which check stopped the parse. In the second row a document claims
  // membership in analysis 1 although none was requested, and the error is still about the count.
  const BadReply badReplies[] = {
      {"too few analyses", "<r><analysis numUncategorized='0' partial='false'/><docset/></r>", 2,
       "Number of analyses returned (1) does not equal number requested (2)"},
      {"more analyses than requested",
       "<r><analysis numUncategorized='0' partial='false'><group id='1' total='1' type='t' "
       "label='l'><query>q</query></group></analysis><docset><doc key='k' node='n'>"
       "<groupMembership analysis='1' group='1'/></doc></docset></r>",
       0, "Number of analyses returned (1) does not equal number requested (0)"},
      {"doc without node", "<r><docset><doc key='k'/></docset></r>", 0,
       "doc element missing node attribute."},
      {"group without label",
       "<r><analysis numUncategorized='0' partial='false'><group total='1' type='t'/></analysis>"
       "</r>",
       1, "group element missing label attribute."},
      {"correction without count", "<r><original token='a'><correction token='b'/></original></r>",
       0, "original element missing count attribute."},
      {"unreadable count", "<r><results total='abc'/></r>", 0, "Unable to parse integer: abc"},
      {"group outside an analysis", "<r><group id='1' total='1' type='t' label='l'/></r>", 0,
       "group element outside analysis element."},
      {"analysis inside an analysis",
       "<r><analysis numUncategorized='0' partial='false'><analysis numUncategorized='0' "
       "partial='false'/></analysis></r>",
       2, "analysis element inside analysis element."},
      {"doc inside a doc",
       "<r><docset><doc key='k' node='n'><field name='@id'>a</field><doc key='k' node='n'/>"
       "</doc></docset></r>",
       0, "doc element inside doc element."},
      {"kwic inside a kwic", "<r><doc key='k' node='n'><kwic><kwic/></kwic></doc></r>", 0,
       "kwic element inside kwic element."},
      {"field name the document refuses",
       "<r><docset><doc key='k' node='n'><field name='1bad' type='int32' value='3'>3</field>"
       "</doc></docset></r>",
       0, ""},
      {"text field name the document refuses",
       "<r><docset><doc key='k' node='n'><field name='a b'>x</field></doc></docset></r>", 0, ""},
  };
  for (const BadReply& bad : badReplies) {
    SCOPED_TRACE(bad.name);
    // Owns the analyses that the next vector points to, so it has to live until the reply is fed.
    // Growing it moves the unique_ptrs but not the objects, which keeps those pointers valid.
    std::vector<std::unique_ptr<FixedAnalysis>> analyses;
    std::vector<IQXAnalysis*> requested;
    for (int i = 0; i < bad.requested; ++i) {
      analyses.push_back(std::make_unique<FixedAnalysis>(i == 0 ? "A" : "B"));
      requested.push_back(analyses.back().get());
    }
    parser.reset();
    parser.setRequestedAnalyses(requested);
    EXPECT_FALSE(feed(parser, bad.reply));
    EXPECT_EQ(parser.getErrorCode(), CQXResponseParser::CONTENT_ERROR);
    // The rows without a text are those where a field name is refused; they ask for some message
    // and leave its wording open.
    if (*bad.message != 0) {
      EXPECT_EQ(std::string(parser.getMessage()), bad.message);
    } else {
      EXPECT_NE(parser.getMessage().getLength(), 0u);
    }
  }
  // the same objects read a sound reply afterwards
  parser.reset();
  parser.setRequestedAnalyses({&topics});
  EXPECT_TRUE(feed(parser, kFullReply)) << parser.getMessage();
}

// The first three cuts leave a kwic token, a group query and an original element open with data
// already collected. For the empty reply, feed sends just the final block.
TEST_F(QueryResponseParserTest, RepliesCutOffInsideAnElementFailWithoutLeavingPartsBehind) {
  const std::string cuts[] = {
      "<r><docset><doc key='k' node='n'><field name='@id'>a</field><kwic><token>x",
      "<r><analysis numUncategorized='0' partial='false'><group id='1' total='1' type='t' "
      "label='l'><query>q",
      "<r><original token='a'><correction count='1' token='b'/>",
      "",
  };
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    parser.reset();
    parser.setRequestedAnalyses({&topics});
    EXPECT_FALSE(feed(parser, cut));
    EXPECT_NE(parser.getErrorCode(), 0);
    EXPECT_EQ(response.getDocSet()->size(), 0);
    // An analysis without stored results throws, whereas one that came back without groups gives
    // an empty list, as colours does in the last test.
    EXPECT_THROW(response.getAnalysisResults(topics), EQXIllegalArgumentException);
  }
}

// A float field's value reads as the C library reads a double, narrowed: too
// large is infinite, too small is 0.
TEST_F(QueryResponseParserTest, FloatFieldValuesReadAsTheCLibraryReadsThem) {
  const float kInfinity = std::numeric_limits<float>::infinity();
  // The limits are those of double: 1e400 is above its largest value, about 1.8e308, and 1e-400 is
  // below its smallest, about 4.9e-324. 1e-40 stays nonzero as a subnormal float. Text without a
  // number reads as 0 and is no error here.
  const std::pair<const char*, float> cases[] = {
      {" +2.5x", 2.5f}, {"1e400", kInfinity}, {"-1e400", -kInfinity},
      {"1e-400", 0.0f}, {"none", 0.0f},       {"1e-40", static_cast<float>(1e-40)},
  };
  for (const char* type : {"float", "floatmem"}) {
    for (const auto& [value, expected] : cases) {
      SCOPED_TRACE(std::string(type) + " " + value);
      parser.reset();
      const std::string reply = std::string("<r><docset><doc key='@id,@type' node='n'>") +
                                "<field name='@id'>a</field><field name='@type'>web</field>" +
                                "<field name='f' type='" + type + "' value='" + value +
                                "'/></doc></docset></r>";
      ASSERT_TRUE(feed(parser, reply)) << parser.getMessage();
      const auto& doc = dynamic_cast<const CQXDoc&>(response.getDocSet()->get("a", "web"));
      EXPECT_EQ(doc.getFloatNumericField("f"), expected);
    }
  }
}

// The first two analyses write the same clause and share one entry, so the second result replaces
// the first. Group memberships go by position instead, which keeps the documents of both
// reachable.
TEST_F(QueryResponseParserTest, TwoEqualAnalysesKeepBothGroupListsReachable) {
  parser.setRequestedAnalyses({&topics, &sameTopics, &colours});
  const std::string reply =
      "<r><analysis numUncategorized='1' partial='true'><group id='4' total='1' type='t' "
      "label='first'/></analysis>"
      "<analysis numUncategorized='2' partial='false'><group id='5' total='1' type='t' "
      "label='second'/></analysis>"
      "<analysis numUncategorized='3' partial='false'/>"
      "<docset><doc key='k' node='n'><field name='@id'>a</field>"
      "<groupMembership analysis='1' group='4'/><groupMembership analysis='2' group='5'/>"
      "</doc></docset></r>";
  ASSERT_TRUE(feed(parser, reply)) << parser.getMessage();
  const AnalysisGroupList& groups = response.getAnalysisResults(topics);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(std::string(groups[0]->getLabel()), "second");  // the later one
  EXPECT_EQ(std::string(response.getNumUncategorizedForAnalysis(topics)), "2");
  EXPECT_FALSE(response.analysisIsPartial(topics));
  // The first group is gone from the results, so its key is rebuilt by hand as analysis 1, group
  // 4. Finding one document shows that the lookup goes by key and not by group object.
  CQXAnalysisGroupImpl first({1, 4}, "1", "t", "first");
  EXPECT_EQ(response.getNumPrintedDocsInGroup(first), 1);
  EXPECT_EQ(response.getNumPrintedDocsInGroup(*groups[0]), 1);
  EXPECT_TRUE(response.getAnalysisResults(colours).empty());
  EXPECT_EQ(response.getNumPrintedDocsNotInAnyGroup(), 0);
}

}  // namespace

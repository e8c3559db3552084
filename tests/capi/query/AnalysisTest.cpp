/*
 * Checks the command text that rollup, partition and cluster analyses write, and the behaviour
 * that rests on it. A table pairs a factory for each configured analysis with the exact string
 * expected, and one test walks through it. Other tests use the string as a map key, watch the
 * trace the cluster analysis sends, and check that names which would break the command are
 * refused. The trace test goes through a global callback and a global list, so it has to tidy up
 * both itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXClusterAnalysis.h"
#include "capi/query/CQXPartitionAnalysis.h"
#include "capi/query/CQXRollupAnalysis.h"
#include "searchutil/base/HashMap.h"

namespace {

using BRSearchUtil::String;
using Fields = std::vector<String>;

// The factory builds a new analysis at each call, so no row affects another. Double and trailing
// blanks in the text are part of the expectation.
struct Case {
  const char* name;
  std::function<std::unique_ptr<IQXAnalysis>()> make;
  const char* text;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"rollup with groups",
       [] { return std::make_unique<CQXRollupAnalysis>(5, Fields{"a", "b"}); },
       " ROLLUP  TOP 5 FIELDS a,b"},
      {"rollup without groups", [] { return std::make_unique<CQXRollupAnalysis>(Fields{"a"}); },
       " ROLLUP  FIELDS a"},
      {"rollup, every option",
       [] {
         // A rollup writes 0 out, both as group count and as sample number; leaving them unset is
         // what omits the clause.
         auto a = std::make_unique<CQXRollupAnalysis>(0, Fields{"a"});
         a->setMetric("count");
         a->setNumSamples(0);
         a->setUseTermFrequency(true);
         a->setUseIDFWeighting(true);
         a->setNormalizeScore(false);
         a->setStopwordList("stop.txt");
         a->setAllowSearchTokens(true);
         return a;
       },
       " ROLLUP  TOP 0 FIELDS a METRIC count SAMPLES 0 USING TF  USING IDF ALL RAW WEIGHTING "
       " STOPWORDLIST stop.txt ALLOW SEARCHTOKENS "},
      {"all data forgets the samples",
       [] {
         auto a = std::make_unique<CQXRollupAnalysis>(Fields{"a"});
         a->setNumSamples(100);
         a->setUseAllData(true);
         return a;
       },
       " ROLLUP  FIELDS a SAMPLES ALL "},
      {"all data switched off again",
       [] {
         auto a = std::make_unique<CQXRollupAnalysis>(Fields{"a"});
         a->setNumSamples(100);
         a->setUseAllData(true);
         // Switching all data off does not bring the earlier 100 back.
         a->setUseAllData(false);
         return a;
       },
       " ROLLUP  FIELDS a"},
      {"field name replaces the list",
       [] {
         auto a = std::make_unique<CQXRollupAnalysis>(Fields{"a", "b"});
         a->setFieldName("c");
         return a;
       },
       " ROLLUP  FIELDS c"},
      {"restricted rollup, excluding",
       [] {
         // The last argument chooses between INCLUDE and EXCLUDE. USING TF appears although no
         // setter asked for it.
         return std::make_unique<CQXRestrictedRollupAnalysis>(Fields{"a"}, Fields{"x", "y"}, false);
       },
       " ROLLUP  FIELDS a USING TF  EXCLUDE (x,y) "},
      {"restricted rollup, including a phrase",
       [] {
         return std::make_unique<CQXRestrictedRollupAnalysis>(3, Fields{"a"}, Fields{"new york"},
                                                              true);
       },
       " ROLLUP  TOP 3 FIELDS a USING TF  INCLUDE (new york) "},
      {"partition, negative groups and zero samples",
       [] {
         auto a = std::make_unique<CQXPartitionAnalysis>(-1, Fields{"a", "b"});
         // Unlike a rollup, a partition leaves out a sample number of 0, yet it writes a group
         // count of -1 as it stands.
         a->setNumSamples(0);
         return a;
       },
       " categories  top -1 fields a,b"},
      {"partition with samples and options",
       [] {
         auto a = std::make_unique<CQXPartitionAnalysis>(4, Fields{"a"});
         a->setNumSamples(50);
         a->setStopwordList("s");
         a->setAllowSearchTokens(true);
         return a;
       },
       " categories  top 4 fields a samples 50 STOPWORDLIST s ALLOW SEARCHTOKENS "},
      {"cluster with defaults", [] { return std::make_unique<CQXClusterAnalysis>(6, Fields{"a"}); },
       " features  top 6 fields a"},
      {"cluster numbers",
       [] {
         auto a = std::make_unique<CQXClusterAnalysis>(6, Fields{"a"});
         // A background probability of 0 is written, while a maximum frequency of 0 is left out,
         // as the next row shows. maxfreq comes first even when it is set last, and 0.00001 is
         // written with three exponent digits, as 1E-005.
         a->setBackgroundProb(0.0f);
         a->setMaxFreq(0.00001f);
         a->setUseAllData(true);
         return a;
       },
       " features  top 6 fields a samples all  maxfreq 1E-005 backgroundProb 0"},
      {"cluster, zero max frequency",
       [] {
         auto a = std::make_unique<CQXClusterAnalysis>(2, Fields{"a"});
         a->setMaxFreq(0.0f);
         a->setBackgroundProb(0.25f);
         return a;
       },
       " features  top 2 fields a backgroundProb 0.25"},
  };
  return table;
}

TEST(AnalysisTest, WritesEachAnalysisByteForByte) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.make()->getAnalysisString()), c.text);
  }
}

std::vector<std::string> traces;

void collect(APIGlobals::QXTraceLevel level, const String& message, const char*, int) {
  // The level is written as its number, hence the 0 at the start of the expected trace.
  traces.push_back(std::to_string(level) + " " + std::string(message));
}

TEST(AnalysisTest, ClusterTracesItsGroupsInsteadOfPrinting) {
  traces.clear();
  apiGlobals.setDebugTraceCallback(collect);
  CQXClusterAnalysis analysis(7, Fields{"a"});
  testing::internal::CaptureStdout();
  analysis.getAnalysisString();
  const std::string printed = testing::internal::GetCapturedStdout();
  // Removed before the checks, because a failing ASSERT returns at once and would leave collect
  // installed for later tests.
  apiGlobals.setDebugTraceCallback(nullptr);
  EXPECT_EQ(printed, "");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "0 CQXClusterAnalysis::getAnalysisString() numGroups is 7");
}

TEST(AnalysisTest, AnalysesWithEqualStringsAreOneKey) {
  // Hashing and comparing go by the analysis string, not the address. sent and asked both write '
  // ROLLUP  TOP 5 FIELDS a' and are one key; other has the same arguments but begins with '
  // categories'.
  BRSearchUtil::HashMap<IQXAnalysis*, int, IQXAnalysis::analysisHash, IQXAnalysis::analysisEq>
      results;
  CQXRollupAnalysis sent(5, Fields{"a"});
  CQXRollupAnalysis asked(5, Fields{"a"});
  CQXPartitionAnalysis other(5, Fields{"a"});
  results[&sent] = 1;
  results[&other] = 2;
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(results[&asked], 1);
  // operator[] inserts a missing key, so the unchanged size confirms that asked found the entry of
  // sent.
  EXPECT_EQ(results.size(), 2u);
}

// Names go into the command as they are, so a bracket, quote or line break could end one early and
// start another clause.
TEST(AnalysisTest, RefusesNamesThatBreakTheCommand) {
  EXPECT_THROW(CQXRollupAnalysis(Fields{"a", "b ROLLUP"}), EQXIllegalArgumentException);
  EXPECT_THROW(CQXRestrictedRollupAnalysis(Fields{"a"}, Fields{"x) FIELDS (y"}, true),
               EQXIllegalArgumentException);
  CQXPartitionAnalysis analysis(2, Fields{"a"});
  EXPECT_THROW(analysis.setFieldName("a\"b"), EQXIllegalArgumentException);
  EXPECT_THROW(analysis.setStopwordList("s\nquit"), EQXIllegalArgumentException);
  CQXRollupAnalysis rollup(Fields{"a"});
  EXPECT_THROW(rollup.setMetric("m\r"), EQXIllegalArgumentException);
  // A refused value changes nothing.
  EXPECT_EQ(std::string(analysis.getAnalysisString()), " categories  top 2 fields a");
  EXPECT_EQ(std::string(rollup.getAnalysisString()), " ROLLUP  FIELDS a");
}

}  // namespace

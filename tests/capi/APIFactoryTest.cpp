#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "capi/APIFactory.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "capi/query/CQXRollupAnalysis.h"

namespace {

using BRSearchUtil::String;

std::string analysisText(IQXGroupingAnalysis& analysis) {
  String text = analysis.getAnalysisString();
  return std::string(text, text.getLength());
}

TEST(APIFactoryTest, FactoryGettersAnswerSharedFactories) {
  EXPECT_EQ(APIFactory::getClusterFailoverConFactory(), APIFactory::getClusterFailoverConFactory());
  EXPECT_EQ(APIFactory::getClusterFailoverConFactory(),
            &CQXClusterFailoverConFactory::getInstance());
  EXPECT_EQ(APIFactory::getSingleHostConFactory("h", 7000),
            APIFactory::getSingleHostConFactory("h", 7000));
  EXPECT_NE(APIFactory::getSingleHostConFactory("h", 7000),
            APIFactory::getSingleHostConFactory("h", 7001));
}

// Rollups without a group count or a metric leave them out; the flags reach
// the analysis.
TEST(APIFactoryTest, RollupSettingsReachTheAnalysis) {
  std::unique_ptr<IQXGroupingAnalysis> plain;
  APIFactory::createRollupAnalysis(plain, "f", 0, false, true, false, "");
  CQXRollupAnalysis direct(std::vector<String>{"f"});
  EXPECT_EQ(analysisText(*plain), analysisText(direct));

  std::unique_ptr<IQXGroupingAnalysis> counted;
  APIFactory::createRollupAnalysis(counted, "f", 5, false, true, false, "");
  CQXRollupAnalysis five(5, std::vector<String>{"f"});
  EXPECT_EQ(analysisText(*counted), analysisText(five));

  std::unique_ptr<IQXGroupingAnalysis> restricted;
  APIFactory::createRestrictedRollupAnalysis(restricted, "f", {"a"}, true, 0, true, true);
  CQXRestrictedRollupAnalysis idf(std::vector<String>{"f"}, std::vector<String>{"a"}, true);
  idf.setUseIDFWeighting(true);
  EXPECT_EQ(analysisText(*restricted), analysisText(idf));
}

// A refused language code fails before anything exists, and the holder
// keeps what it held.
TEST(APIFactoryTest, FailedCreationLeavesTheHolder) {
  std::unique_ptr<IQXQuery> holder;
  APIFactory::createAndQuery(holder);
  IQXQuery* before = holder.get();
  EXPECT_THROW(APIFactory::createSearchBoxQuery(holder, "cats", "body", "xyz"), EQXAPIException);
  EXPECT_EQ(holder.get(), before);
  EXPECT_THROW(APIFactory::createTermQuery(holder, "body", "cats", "x"), EQXAPIException);
  EXPECT_EQ(holder.get(), before);

  std::unique_ptr<IQXMappingDocSet> mappings;
  APIFactory::createMappingDocSet(mappings);
  mappings->addAliasDoc("car", "ns");
  EXPECT_EQ(mappings->size(), 1);
}

}  // namespace

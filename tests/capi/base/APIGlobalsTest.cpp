/*
 * Checks the global settings and the way a trace message travels to its receiver. A trace first
 * asks the level callback, then builds its text and hands it to the debug callback, which here
 * appends it to a shared list. Both callbacks and the list are process-wide, so the fixture
 * empties the list before each test and removes the callbacks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"

namespace {

struct Received {
  APIGlobals::QXTraceLevel level;
  std::string message;
  std::string file;
  int line;
};

std::vector<Received> received;

void collect(APIGlobals::QXTraceLevel level, const BRSearchUtil::String& message, const char* file,
             int line) {
  received.push_back({level, std::string(message), file, line});
}

bool aboveDetail(APIGlobals::QXTraceLevel level) { return level > APIGlobals::TRACE_DETAIL; }

// Each test installs what it needs and leaves the globals as it found them.
class APIGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { received.clear(); }
  void TearDown() override {
    apiGlobals.setDebugTraceCallback(nullptr);
    apiGlobals.setTraceLevelCallback(nullptr);
  }
};

TEST_F(APIGlobalsTest, DefaultsAndSettings) {
  EXPECT_EQ(apiGlobals.getMaxExternalFieldBytes(), 1000000);
  EXPECT_EQ(apiGlobals.getSearchableTimeout(), 0);
  EXPECT_STREQ(apiGlobals.getDoc2textCommand(), "");
  apiGlobals.setSearchableTimeout(30);
  EXPECT_EQ(apiGlobals.getSearchableTimeout(), 30);
  // Put back by hand, since TearDown() resets the callbacks but not this setting.
  apiGlobals.setSearchableTimeout(0);
}

TEST_F(APIGlobalsTest, WithoutCallbacksEveryLevelIsOnAndNothingIsDelivered) {
  for (auto level : {APIGlobals::TRACE_DETAIL, APIGlobals::TRACE_STEP, APIGlobals::TRACE_PROBLEM,
                     APIGlobals::TRACE_FAILURE}) {
    EXPECT_TRUE(apiGlobals.isTraceOn(level));
  }
  apiGlobals.trace(APIGlobals::TRACE_FAILURE, "lost", __FILE__, __LINE__);
  EXPECT_TRUE(received.empty());
}

int levelsAsked = 0;
// Says yes to each level and counts the question. The counter is not reset anywhere, so the
// expected 1 relies on a single test using this callback.
bool countLevel(APIGlobals::QXTraceLevel) { return ++levelsAsked > 0; }

// A text that nobody would receive is not built, but the level is still asked.
TEST_F(APIGlobalsTest, WithoutDebugCallbackNoTextIsBuilt) {
  int built = 0;
  const auto build = [&] {
    ++built;
    return BRSearchUtil::String("dropped");
  };
  qxTrace(APIGlobals::TRACE_FAILURE, build);
  // The first trace ran before this callback was set and is not counted. The second asks it once
  // but builds nothing, as there is no receiver yet.
  apiGlobals.setTraceLevelCallback(countLevel);
  qxTrace(APIGlobals::TRACE_FAILURE, build);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(levelsAsked, 1);
  apiGlobals.setDebugTraceCallback(collect);
  qxTrace(APIGlobals::TRACE_FAILURE, build);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(APIGlobalsTest, LevelCallbackKeepsDisabledMessagesFromBeingBuilt) {
  apiGlobals.setDebugTraceCallback(collect);
  apiGlobals.setTraceLevelCallback(aboveDetail);
  int built = 0;
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    ++built;
    return BRSearchUtil::String("detail");
  });
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(received.empty());

  // Holds the number of the line right below, so the two lines must stay adjacent.
  const int line = __LINE__ + 1;
  qxTrace(APIGlobals::TRACE_PROBLEM, [] { return BRSearchUtil::String("CQXThing::run() failed"); });
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].level, APIGlobals::TRACE_PROBLEM);
  EXPECT_EQ(received[0].message, "CQXThing::run() failed");
  EXPECT_EQ(received[0].line, line);
  EXPECT_NE(received[0].file.find("APIGlobalsTest.cpp"), std::string::npos);
}

}  // namespace

/*
 * Checks that cluster states 0 to 3 convert to their texts and back, and that everything else
 * falls back to unavailable.
 */
#include "searchutil/cluster/ClusterMonitor.h"

#include <gtest/gtest.h>

namespace BRSearchUtil {
namespace {

TEST(ClusterMonitorTest, ClusterStateTexts) {
  const struct {
    int state;
    const char* text;
  } table[] = {{0, "unavailable"}, {1, "partial"}, {2, "impaired"}, {3, "complete"}};
  for (const auto& row : table) {
    const auto state = static_cast<ClusterMonitor::ClusterState>(row.state);
    EXPECT_EQ(ClusterMonitor::clusterStateAsString(state), row.text);
    EXPECT_EQ(ClusterMonitor::clusterStateFromString(row.text), state);
  }
  for (int other : {-1, 4, 7}) {
    EXPECT_EQ(
        ClusterMonitor::clusterStateAsString(static_cast<ClusterMonitor::ClusterState>(other)),
        "unavailable");
  }
  // Matching is exact: a capital letter, a trailing blank or a shortened word is not accepted, and
  // the caller gets CS_UNAVAILABLE rather than an error.
  for (const char* text : {"Complete", "complete ", "compl", "", "bogus"}) {
    EXPECT_EQ(ClusterMonitor::clusterStateFromString(text), ClusterMonitor::CS_UNAVAILABLE) << text;
  }
}

}  // namespace
}  // namespace BRSearchUtil

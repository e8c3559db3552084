#include "searchutil/cluster/ClusterMonitor.h"

#include <cstring>

namespace BRSearchUtil {

namespace {

// Indexed by ClusterState.
constexpr const char* kStateTexts[] = {"unavailable", "partial", "impaired", "complete"};
constexpr int kStateCount = sizeof kStateTexts / sizeof kStateTexts[0];

}  // namespace

String ClusterMonitor::clusterStateAsString(ClusterState state) {
  return kStateTexts[state > CS_UNAVAILABLE && state < kStateCount ? state : CS_UNAVAILABLE];
}

ClusterMonitor::ClusterState ClusterMonitor::clusterStateFromString(const String& text) {
  for (int i = CS_PARTIAL; i < kStateCount; ++i) {
    if (text.getLength() == std::strlen(kStateTexts[i]) && text == kStateTexts[i]) {
      return static_cast<ClusterState>(i);
    }
  }
  return CS_UNAVAILABLE;
}

}  // namespace BRSearchUtil

#pragma once

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// The cluster monitor's view of a cluster: the state of the whole cluster, or
// of one partition of it, for queries or for indexing, as cluster-status
// replies report it. The conversions are pure and thread-safe.
class ClusterMonitor {
 public:
  enum ClusterState : int {
    CS_UNAVAILABLE = 0,
    CS_PARTIAL = 1,
    CS_IMPAIRED = 2,
    CS_COMPLETE = 3,
  };

  // "unavailable", "partial", "impaired", "complete"; any value outside the
  // table reads as "unavailable".
  static String clusterStateAsString(ClusterState state);
  // Exact and case-sensitive; any other text is CS_UNAVAILABLE.
  static ClusterState clusterStateFromString(const String& text);
};

}  // namespace BRSearchUtil

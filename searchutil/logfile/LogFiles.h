#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/cluster/IndexRecordID.h"

namespace BRSearchUtil {

// The logger's log files: the daily trace and event logs, and the cluster
// log that the nodes of a cluster share under a lock file in the cluster
// home, with its maintenance. Each function may be called from any thread;
// the logger's own registration keeps replacing a file safe while others
// write to it.

// Once per process: daily logs base + "-trace" and base + "-event".
void openTraceAndEventLogs(const String& base);
void closeTraceLog();
void closeEventLog();
void closeClusterLog();

// Sets up clusterHome/cluster.log and its lock clusterHome/cluster.lock;
// lockTimeout is how long a log entry waits for the lock. 1 when the home is
// not a directory, else 0.
int initClusterLog(const String& applicationName, const String& clusterHome, double lockTimeout);
// Renames the cluster log to <id>.log and starts a new one. A lock that is
// not had in time is answered, not retried.
ErrorCode rotateClusterLog(const IndexRecordID& id);
// Moves the cluster log, and the logs of transactions later than id, into
// the obsolete_logs folder beside it.
ErrorCode moveObsoleteLogs(const IndexRecordID& id);

}  // namespace BRSearchUtil

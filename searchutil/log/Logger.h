#pragma once

#include <memory>

#include "searchutil/base/String.h"
#include "searchutil/log/LogFileInterface.h"

namespace BRSearchUtil {

// The single place where the library writes diagnostics.
//
// Levels: 0 detail, 1 information, 2 warning, 3 error. Errors and warnings
// become entries on standard error, each one write followed by a flush
// ("HH:MM:SS thread="N" message"); an error logged on a thread whose
// ErrorCollector is active is held by that collector instead. Errors are also
// kept in the process's error record (ErrorReport.h). Levels 0 and 1 go to the
// registered log files that their flags select, then to the logging library,
// which decides by its own configuration whether to record them.
//
// Two tables of destination flags, one byte per level 0..4, select the log
// files: table B (table = 1) is used by log, table A by reporters that route
// a message themselves with routeLogMessage. Flag bits: 1 trace log, 2 event
// log, 4 cluster log.
//
// Any thread may log at any time. Logging never fails its caller and is never
// a cancellation point; failures of log files are logged as further errors.
class Logger {
 public:
  enum Level { DETAIL = 0, INFORMATION = 1, WARNING = 2, ERROR_LEVEL = 3 };
  enum LogFlag : unsigned char { TRACE_LOG = 1, EVENT_LOG = 2, CLUSTER_LOG = 4 };
  enum class LogFileRole { TRACE, EVENT, CLUSTER };

  // tag null: an ordinary report. With a tag, a message of level 0 or 1 is
  // wrapped as " <tag>escaped message</tag>" and a line end before routing.
  static void log(int level, const char* message, const char* file, int line,
                  const String& component, const char* tag = nullptr);

  static void routeLogMessage(unsigned char flags, int level, const char* message, const char* file,
                              int line, const String& component);

  // Table 1 is B, any other value A. Levels outside 0..4 are ignored.
  static void setLogFlags(int level, unsigned char flags, int table);
  static bool isLogEnabled(unsigned char flag, int level, int table = 1);
  static unsigned char getLogFlags(int level, int table = 1);

  static void forwardToLoggingLibrary(int level, const char* message, const char* file, int line,
                                      const String& component);

  // Registers (or, with null, removes) a log file; the logger shares its
  // ownership, so a file may be replaced while another thread writes to it.
  static void setLogFile(LogFileRole role, std::shared_ptr<LogFileInterface> file);
  static std::shared_ptr<LogFileInterface> getLogFile(LogFileRole role);
  // The lock of the cluster log and how long a write waits for it (5 seconds
  // until this is called).
  static void setClusterLock(std::shared_ptr<ClusterLockInterface> lock, double timeout);

 private:
  static void writeEntry(int level, const char* message, const char* tag);
};

}  // namespace BRSearchUtil

/*
 * Sends messages to their destinations by level. log is the usual entry: errors and warnings go
 * through writeEntry to the trace and event logs and to standard error, while other levels go
 * through routeLogMessage to the log files their flags select and then to the logging library.
 * Flags, files and the cluster lock sit in one LoggerState; its mutex is held just long enough to
 * read or swap a value, so file writes run outside it and may log in turn.
 */
#include "searchutil/log/Logger.h"

#include <pthread.h>

#include <new>
#include <utility>

#include "platform/quillbook/Quillbook.h"
#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/Mutex.h"
#include "searchutil/base/Thread.h"
#include "searchutil/base/Time.h"
#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/StandardErrorLink.h"

namespace BRSearchUtil {

namespace {

constexpr int kLevels = 5;

struct LoggerState {
  Mutex mutex;
  // With these starting values level 1 gives 1 in table B, the trace log alone, but 7 in table A,
  // which adds the event and cluster logs. Level 0 gives 0 in both, so no log file takes it.
  unsigned char tableA[kLevels] = {0, 7, 7, 7, 7};
  unsigned char tableB[kLevels] = {0, 1, 3, 3, 3};
  std::shared_ptr<LogFileInterface> files[3];
  std::shared_ptr<ClusterLockInterface> clusterLock;
  double clusterLockTimeout = 5.0;

  // Made when the library is loaded and never destroyed, so that threads
  // still logging while the process exits find it intact. A process that
  // cannot even make this state ends here.
  static LoggerState& instance() noexcept {
    alignas(LoggerState) static unsigned char storage[sizeof(LoggerState)];
    static LoggerState* state = ::new (storage) LoggerState();
    return *state;
  }

  // Answers a shared copy, so a file swapped out by setLogFile lives on until a write in progress
  // has finished with it.
  std::shared_ptr<LogFileInterface> file(Logger::LogFileRole role) {
    MutexLock hold(mutex);
    return files[static_cast<int>(role)];
  }
};

// Forces the state to be built while globals are initialized; a global that logs even earlier
// builds it through the same call.
[[maybe_unused]] LoggerState& stateAtLoad = LoggerState::instance();

bool validLevel(int level) { return level >= 0 && level < kLevels; }

// " <tag>escaped message</tag>" and a line end.
String tagged(const char* message, const char* tag) {
  String text(" <");
  text += tag;
  text += ">";
  // Only the message is escaped. The tag is used twice as it stands and so must be a valid element
  // name.
  text += String(message).xmlEscape();
  text += "</";
  text += tag;
  text += ">\n";
  return text;
}

void flushTraceAndEvent() {
  LoggerState& state = LoggerState::instance();
  for (auto role : {Logger::LogFileRole::TRACE, Logger::LogFileRole::EVENT})
    if (auto file = state.file(role)) file->flush();
}

}  // namespace

void Logger::log(int level, const char* message, const char* file, int line,
                 const String& component, const char* tag) {
  // Logging must not unwind its caller, who may be a destructor.
  CancellationBlock block;
  if (message == nullptr) message = "";
  // Errors and warnings ignore the caller's tag, file, line and component, and do not reach the
  // logging library.
  if (level == ERROR_LEVEL) {
    if (offerError(message)) writeEntry(level, message, "error");
    // Runs even when a collector kept the error, so that entries logged before it are flushed too.
    flushTraceAndEvent();
  } else if (level == WARNING) {
    writeEntry(level, message, "warning");
  } else if (tag == nullptr) {
    routeLogMessage(getLogFlags(level), level, message, file, line, component);
  } else {
    routeLogMessage(getLogFlags(level), level, tagged(message, tag), file, line, component);
  }
}

// The log files get the escaped, tagged text, standard error the plain message behind a clock
// stamp. The cluster bit is not looked at here, which is why routeLogMessage can report a cluster
// failure as an error without coming back to the cluster log.
void Logger::writeEntry(int level, const char* message, const char* tag) {
  String text = tagged(message, tag);
  String attributes("thread=\"");
  attributes += String(static_cast<unsigned long>(pthread_self()));
  attributes += "\" ";
  unsigned char flags = getLogFlags(level);
  LoggerState& state = LoggerState::instance();
  if (flags & TRACE_LOG)
    if (auto trace = state.file(LogFileRole::TRACE)) trace->write(text, attributes, false);
  if (flags & EVENT_LOG)
    if (auto event = state.file(LogFileRole::EVENT)) event->write(text, attributes, false);

  String entry = clockStamp();
  entry += " ";
  entry += attributes;
  entry += message;
  // With an empty message the last character is the space after the attributes, so the line end is
  // still added.
  if (entry.lastChar() != '\n') entry += '\n';
  StreamInterface& out = loggerStandardError();
  out.write(entry);
  out.flush();
}

void Logger::routeLogMessage(unsigned char flags, int level, const char* message, const char* file,
                             int line, const String& component) {
  // Reporters also call this method directly, so it needs its own block besides the one in log.
  CancellationBlock block;
  LoggerState& state = LoggerState::instance();
  const String noAttributes;
  if (flags & TRACE_LOG)
    if (auto trace = state.file(LogFileRole::TRACE)) trace->write(message, noAttributes, false);
  if (flags & EVENT_LOG)
    if (auto event = state.file(LogFileRole::EVENT)) event->write(message, noAttributes, false);
  if (flags & CLUSTER_LOG) {
    std::shared_ptr<ClusterLockInterface> lock;
    double timeout = 0;
    {
      // Lock and time-out are read as a pair. The mutex is given up before file() takes it again
      // and before the wait for the cluster lock.
      MutexLock hold(state.mutex);
      lock = state.clusterLock;
      timeout = state.clusterLockTimeout;
    }
    if (auto cluster = state.file(LogFileRole::CLUSTER); cluster && lock) {
      ErrorCode code = lock->acquire(timeout);
      if (code != OK) {
        log(ERROR_LEVEL,
            String("Couldn't acquire cluster mutex lock for cluster logging : ") +
                errorCodeName(code),
            __FILE__, __LINE__, "Logger");
      } else {
        // Opened by path for this entry alone: a rotation renames the file under the same lock,
        // and a stream kept open would go on writing to the renamed file.
        if (cluster->write(message, noAttributes, true) != OK)
          log(ERROR_LEVEL, String("Could not write: ") + message + " to cluster log", __FILE__,
              __LINE__, "Logger");
        lock->release();
      }
    }
  }
  forwardToLoggingLibrary(level, message, file, line, component);
}

void Logger::setLogFlags(int level, unsigned char flags, int table) {
  if (!validLevel(level)) return;
  LoggerState& state = LoggerState::instance();
  MutexLock hold(state.mutex);
  (table == 1 ? state.tableB : state.tableA)[level] = flags;
}

unsigned char Logger::getLogFlags(int level, int table) {
  // A level outside the table selects no file, but log still offers such a message to the logging
  // library.
  if (!validLevel(level)) return 0;
  LoggerState& state = LoggerState::instance();
  MutexLock hold(state.mutex);
  return (table == 1 ? state.tableB : state.tableA)[level];
}

bool Logger::isLogEnabled(unsigned char flag, int level, int table) {
  // For EVENT_LOG at level 1 the starting table B gives 1 & 2 = 0, so false; table A gives 7 & 2 =
  // 2, so true.
  return (getLogFlags(level, table) & flag) != 0;
}

void Logger::forwardToLoggingLibrary(int level, const char* message, const char* file, int line,
                                     const String& component) {
  int handle = ExDefineComponent(component);
  if (ExGetFlag(handle, level) != 0) ExLog(handle, level, message, file, line);
}

void Logger::setLogFile(LogFileRole role, std::shared_ptr<LogFileInterface> file) {
  std::shared_ptr<LogFileInterface> old;
  LoggerState& state = LoggerState::instance();
  {
    MutexLock hold(state.mutex);
    old = std::exchange(state.files[static_cast<int>(role)], std::move(file));
  }
  // The old file is released outside the lock: closing it may log.
}

std::shared_ptr<LogFileInterface> Logger::getLogFile(LogFileRole role) {
  return LoggerState::instance().file(role);
}

void Logger::setClusterLock(std::shared_ptr<ClusterLockInterface> lock, double timeout) {
  // Declared before the guard and so destroyed after it: the old lock's destructor runs with the
  // mutex free.
  std::shared_ptr<ClusterLockInterface> old;
  LoggerState& state = LoggerState::instance();
  MutexLock hold(state.mutex);
  old = std::exchange(state.clusterLock, std::move(lock));
  state.clusterLockTimeout = timeout;
}

}  // namespace BRSearchUtil

/*
 * Registers the process's trace, event and cluster logs with Logger and archives the cluster log.
 * initClusterLog must come first for the cluster functions: it stores one MutexLockfile both in
 * Logger, for ordinary entries, and in gClusterLock, for rotateClusterLog and moveObsoleteLogs.
 * Those two take that lock, close and rename the current log, and let restartClusterLog register
 * and start a fresh one before they release it.
 */
#include "searchutil/logfile/LogFiles.h"

#include <memory>
#include <mutex>

#include "platform/quillbook/Quillbook.h"
#include "searchutil/base/Clock.h"
#include "searchutil/base/Time.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/io/QXDirectory.h"
#include "searchutil/log/ErrorReport.h"
#include "searchutil/log/Logger.h"
#include "searchutil/logfile/Lockfile.h"
#include "searchutil/logfile/LogFile.h"

namespace BRSearchUtil {

namespace {

constexpr const char* kClusterLogName = "cluster.log";
constexpr const char* kClusterLockName = "cluster.lock";
constexpr const char* kObsoleteDirectoryName = "obsolete_logs";
// The lock's default time-out, which acquire(0) uses when rotating or moving. Ordinary cluster
// entries wait for the lockTimeout given to initClusterLog instead.
constexpr double kClusterLockSeconds = 10.0;
constexpr int kWriteAttempts = 10;

// Guards only the pointer below, not the file lock itself.
std::mutex gClusterMutex;
std::shared_ptr<MutexLockfile> gClusterLock;

void logError(const String& text) {
  Logger::log(3, text, __FILE__, __LINE__, String("Logger"), nullptr);
}

std::shared_ptr<LogFile> clusterLog() {
  // Null when no cluster log is registered, and also when the registered one is not a LogFile.
  return std::dynamic_pointer_cast<LogFile>(Logger::getLogFile(Logger::LogFileRole::CLUSTER));
}

std::shared_ptr<MutexLockfile> clusterLock() {
  std::lock_guard guard(gClusterMutex);
  return gClusterLock;
}

String directoryOf(const String& path) {
  String directory = QXDirectory::dirName(path);
  // "cluster.log" alone gives ".", so that appending "/" and a name does not lead to the root
  // folder.
  return directory.getLength() > 0 ? directory : String(".");
}

// What a fresh cluster log says first, and what a failed attempt to write
// it logs: the rotation's failure also names the error, the move's does not.
struct Restart {
  const char* firstEntry;
  const char* failure;
  bool namesError;
};
constexpr Restart kRotated{"log rotated", "after rotating, cannot open cluster log", true};
constexpr Restart kMoved{"obsolete logs moved", "after renaming, cannot open new cluster log",
                         false};

// A fresh cluster log under the old one's name, written to once the lock is
// held; tries with pauses of 1, 2, 4 ... seconds.
ErrorCode restartClusterLog(const std::shared_ptr<LogFile>& old, const Restart& restart) {
  // The caller must hold the cluster lock. The first entry is written straight to the file,
  // because going through Logger would try to take the same lock, which does not nest, and would
  // time out.
  auto fresh = std::make_shared<LogFile>(directoryOf(old->getBasePath()) + "/" + kClusterLogName,
                                         false, old->getNodeName());
  Logger::setLogFile(Logger::LogFileRole::CLUSTER, fresh);
  ErrorCode r = OK;
  unsigned pause = 1;
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt, pause *= 2) {
    // Sleeps before the first attempt too. Ten failures add up to 1 + 2 + ... + 512 = 1023
    // seconds, with the cluster lock held all the while.
    sleepSeconds(pause);
    r = fresh->write(restart.firstEntry, true);
    if (r == OK) break;
    String text(restart.failure);
    if (restart.namesError) text += String(", error: ") + errorCodeName(r);
    // Errors go to the trace and event logs but not to the cluster log, so this does not wait for
    // the lock held here.
    logError(text);
  }
  return r;
}

String clockPart(int value) { return String(value); }

}  // namespace

void openTraceAndEventLogs(const String& base) {
  static std::once_flag once;
  // Only the first call counts: a later one with another base changes nothing, nor does it bring
  // back a log that was closed in between.
  std::call_once(once, [&] {
    Logger::setLogFile(Logger::LogFileRole::EVENT,
                       std::make_shared<LogFile>(base + "-event", true, String()));
    Logger::setLogFile(Logger::LogFileRole::TRACE,
                       std::make_shared<LogFile>(base + "-trace", true, String()));
  });
}

// Only drops the logger's share. The LogFile destructor closes the file once a thread still
// writing to it lets go.
void closeTraceLog() { Logger::setLogFile(Logger::LogFileRole::TRACE, nullptr); }

void closeEventLog() { Logger::setLogFile(Logger::LogFileRole::EVENT, nullptr); }

void closeClusterLog() { Logger::setLogFile(Logger::LogFileRole::CLUSTER, nullptr); }

int initClusterLog(const String& applicationName, const String& clusterHome, double lockTimeout) {
  ExInit(applicationName, 0);
  if (!QXDirectory::isDirectory(clusterHome)) {
    logError(clusterHome + " is not a directory ");
    return 1;
  }
  String logPath = clusterHome + "/" + kClusterLogName;
  String lockPath = clusterHome + "/" + kClusterLockName;
  if (fileExists(lockPath)) removeFile(lockPath);
  auto lock = std::make_shared<MutexLockfile>(lockPath, kClusterLockSeconds);
  {
    std::lock_guard guard(gClusterMutex);
    gClusterLock = lock;
  }
  // Set before the new log is registered, because routeLogMessage skips the cluster log unless it
  // finds both.
  Logger::setClusterLock(lock, lockTimeout);
  closeClusterLog();
  String node = ClusterMonitor::instance()->getLocalNode().getName();
  Logger::setLogFile(Logger::LogFileRole::CLUSTER, std::make_shared<LogFile>(logPath, false, node));
  return 0;
}

ErrorCode rotateClusterLog(const IndexRecordID& id) {
  std::shared_ptr<LogFile> log = clusterLog();
  std::shared_ptr<MutexLockfile> lock = clusterLock();
  if (!log || !lock) return FILE_NOT_OPEN;
  ErrorCode r = lock->acquire(0);
  if (r != OK) {
    reportError(r, "Taking the cluster lock to rotate the cluster log", __FILE__, __LINE__);
    return r;
  }
  // An open stream would follow the file to its new name. If the rename fails, the old log stays
  // registered and the next entry opens it again.
  log->close();
  r = renameFile(log->getBasePath(),
                 directoryOf(log->getBasePath()) + "/" + id.toString() + ".log");
  if (r == OK) r = restartClusterLog(log, kRotated);
  lock->release();
  return r;
}

ErrorCode moveObsoleteLogs(const IndexRecordID& id) {
  std::shared_ptr<LogFile> log = clusterLog();
  std::shared_ptr<MutexLockfile> lock = clusterLock();
  if (!log || !lock) return FILE_NOT_OPEN;
  String logDirectory = directoryOf(log->getBasePath());
  String obsolete = logDirectory + "/" + kObsoleteDirectoryName;
  if (!QXDirectory::isDirectory(obsolete) && !QXDirectory::createDirectory(obsolete, false)) {
    // Uses table A, whose starting value 7 for level 3 includes the cluster log. This works
    // because the cluster lock is not yet taken here; routeLogMessage takes it itself.
    Logger::routeLogMessage(Logger::getLogFlags(3, 0), 3, String("Failed to create ") + obsolete,
                            __FILE__, __LINE__, String("Logger"));
    return ERROR;
  }
  ErrorCode r = lock->acquire(0);
  if (r != OK) {
    reportError(r, "Taking the cluster lock to move obsolete logs", __FILE__, __LINE__);
    return r;
  }
  std::tm now = localTime(nullptr, 0);
  // The parts are not padded, so 09:05:07 ends the name in "_9_5_7.log". The time keeps moves on
  // the same day apart.
  String moved = obsolete + "/obsolete_cluster_" + dateStamp() + "_" + clockPart(now.tm_hour) +
                 "_" + clockPart(now.tm_min) + "_" + clockPart(now.tm_sec) + ".log";
  log->close();
  r = renameFile(log->getBasePath(), moved);
  if (r != OK) {
    lock->release();
    return r;
  }
  r = restartClusterLog(log, kMoved);
  lock->release();

  QXDirectory listing;
  if (listing.open(logDirectory)) return r;
  String name;
  for (listing.nextEntry(name, false); name.getLength() > 0; listing.nextEntry(name, false)) {
    if (name == kClusterLogName || name == kObsoleteDirectoryName) continue;
    // Reverses the naming of rotateClusterLog: "42.log" gives suffix 2 and the id text "42".
    // Searching from 1 demands at least one character before ".log", and "cluster.lock" does not
    // match at all.
    int suffix = name.find(String(".log"), 1);
    if (suffix < 1) continue;
    IndexRecordID fileID(name.substring(0, static_cast<unsigned>(suffix)));
    // Only logs whose id sorts after the given one are moved; the log of that id itself stays.
    if (id < fileID) {
      r = renameFile(logDirectory + "/" + name, obsolete + "/obsolete_" + name);
    }
  }
  return r;
}

}  // namespace BRSearchUtil

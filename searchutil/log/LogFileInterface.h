#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

// What the logger needs of a log file. Log files live above the logger and
// register themselves with Logger::setLogFile; with none registered the
// logger writes only to standard error and the logging library.
//
// Implementations guard their own writes: the logger calls them from any
// thread, without holding a lock of its own.
class LogFileInterface {
 public:
  virtual ~LogFileInterface() = default;

  // Writes one entry; attributes (may be empty) go into its opening tag.
  // With openFirst the file is opened for the entry and closed after it.
  virtual ErrorCode write(const String& message, const String& attributes, bool openFirst) = 0;
  virtual ErrorCode flush() = 0;
  // The path of the file being written.
  virtual String getFileName() = 0;

 protected:
  LogFileInterface() = default;
};

// The lock, shared by processes, under which the cluster log is written.
class ClusterLockInterface {
 public:
  virtual ~ClusterLockInterface() = default;

  // OK once the lock is held; another code when it was not had in time.
  virtual ErrorCode acquire(double timeout) = 0;
  virtual void release() = 0;

 protected:
  ClusterLockInterface() = default;
};

}  // namespace BRSearchUtil

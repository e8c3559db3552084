#pragma once

#include <cstdint>
#include <mutex>

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"
#include "searchutil/log/LogFileInterface.h"

namespace BRSearchUtil {

// The path of a lock file and the owner that takes it.
class Lockfile {
 public:
  // The owner is the cluster monitor's local node.
  explicit Lockfile(const String& path);
  Lockfile(const String& path, const String& ownerName);
  virtual ~Lockfile() = default;

  String getPath() const { return path; }
  String getOwnerName() const { return ownerName; }
  // True, remembering it, when the lock file's change time differs from the
  // one seen last or cannot be read.
  bool changedSinceLastLook();

 protected:
  String path;
  String ownerName;
  int64_t lastChangeTime = 0;
  bool ownerFromLocalNode = false;
};

// A lock shared by processes: an exclusive flock on the lock file, whose
// owner record (process id, name length, name; host byte order) names the
// holder. The holder removes the file when it releases; a holder that dies
// leaves the file but no lock, so the next acquire succeeds at once.
//
// Thread-safe: within the process a held flag under a mutex keeps two
// threads from both holding it. One object does not nest.
class MutexLockfile : public Lockfile, public ClusterLockInterface {
 public:
  MutexLockfile(const String& path, double defaultTimeout);
  MutexLockfile(const String& path, const String& ownerName, double defaultTimeout);
  ~MutexLockfile() override;
  MutexLockfile(const MutexLockfile&) = delete;
  MutexLockfile& operator=(const MutexLockfile&) = delete;

  // 0 when the lock is now held, 1 otherwise.
  int tryAcquire();
  // OK, or EC_LOCK_ERROR when the lock was not had within the time-out (0
  // takes the default, a negative one waits about 24.8 days).
  ErrorCode acquire(double timeout) override;
  void release() override;
  bool readOwner(unsigned& pid, String& name) const;
  bool isHeld();

 private:
  bool lockOpenFile(int fd);
  void releaseHeld();

  bool held = false;
  std::mutex heldMutex;
  double defaultTimeout;
  int fd = -1;
};

}  // namespace BRSearchUtil

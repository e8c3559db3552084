/*
 * Takes and gives up a lock file shared between processes. acquire repeats tryAcquire with growing
 * pauses, steered by changedSinceLastLook. tryAcquire claims the in-process flag, has lockOpenFile
 * lock and check the file, then writes the owner record that readOwner parses; releaseHeld undoes
 * this for both release and the destructor.
 */
#include "searchutil/logfile/Lockfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "searchutil/base/Clock.h"
#include "searchutil/base/Descriptor.h"
#include "searchutil/base/Timer.h"
#include "searchutil/cluster/ClusterMonitor.h"
#include "searchutil/log/Logger.h"

namespace BRSearchUtil {

namespace {

void logError(const char* what) {
  Logger::log(3, String("Error while ") + what + String(errno), __FILE__, __LINE__,
              String("MutexLockfile"), nullptr);
}

}  // namespace

Lockfile::Lockfile(const String& path)
    : path(path),
      ownerName(ClusterMonitor::instance()->getLocalNode().getName()),
      ownerFromLocalNode(true) {}

Lockfile::Lockfile(const String& path, const String& ownerName)
    : path(path), ownerName(ownerName) {}

bool Lockfile::changedSinceLastLook() {
  struct stat status{};
  if (::stat(path, &status) == 0 && status.st_ctime == lastChangeTime) return false;
  // A file that cannot be read is remembered as 0 and answers true on each look, so a waiter keeps
  // its pauses short while the file is missing.
  lastChangeTime = ::stat(path, &status) == 0 ? status.st_ctime : 0;
  return true;
}

MutexLockfile::MutexLockfile(const String& path, double defaultTimeout)
    : Lockfile(path), defaultTimeout(defaultTimeout) {}

MutexLockfile::MutexLockfile(const String& path, const String& ownerName, double defaultTimeout)
    : Lockfile(path, ownerName), defaultTimeout(defaultTimeout) {}

MutexLockfile::~MutexLockfile() { releaseHeld(); }

bool MutexLockfile::isHeld() {
  std::lock_guard guard(heldMutex);
  return held;
}

// The lock is good only while the locked file is still the one at the path:
// a holder that released in the meantime removed it.
bool MutexLockfile::lockOpenFile(int candidate) {
  int r;
  do {
    r = ::flock(candidate, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) return false;
  // Between the caller's open and the flock, the holder may have removed the file and another
  // process made a new one. Device and inode tell the two apart; on a mismatch the caller closes
  // the descriptor, which drops the useless lock.
  struct stat opened{};
  struct stat named{};
  return ::fstat(candidate, &opened) == 0 && ::stat(path, &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int MutexLockfile::tryAcquire() {
  {
    std::lock_guard guard(heldMutex);
    if (held) return 1;
    // Claimed before the file work, so a second thread is turned away at once instead of waiting
    // on the mutex during system calls. Failure below must reset it.
    held = true;
  }
  // Without O_CLOEXEC a program started by this process would inherit the descriptor and keep the
  // flock alive after release.
  int candidate = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool locked = candidate >= 0 && lockOpenFile(candidate);
  if (locked) {
    uint32_t pid = static_cast<uint32_t>(::getpid());
    uint32_t length = ownerName.getLength();
    // Truncated first because a holder that died leaves its record behind. For the owner "node1"
    // the new record is 4 + 4 + 5 = 13 bytes.
    if (::ftruncate(candidate, 0) == 0 && writeAll(candidate, &pid, sizeof pid) &&
        writeAll(candidate, &length, sizeof length) &&
        writeAll(candidate, static_cast<const char*>(ownerName), length)) {
      fd = candidate;
      return 0;
    }
    // Logged before the unlink, which could overwrite errno.
    logError("writing ownership into lock: last error=");
    ::unlink(path);
  }
  if (candidate >= 0) ::close(candidate);
  std::lock_guard guard(heldMutex);
  held = false;
  return 1;
}

ErrorCode MutexLockfile::acquire(double timeout) {
  if (timeout == 0) timeout = defaultTimeout;
  CountdownTimer countdown(timeout < 0 ? -1.0 : timeout);
  unsigned k = 0;
  do {
    if (tryAcquire() == 0) return OK;
    double left = countdown.remaining();
    unsigned pause = 1;
    if (changedSinceLastLook()) {
      k = 0;  // another holder took or renewed the file: look again soon
    } else {
      // Pauses run 1, 2, 4 up to 512 ms for k from 0 to 9, then 5000 ms.
      pause = k < 10 ? 1u << k : 5000u;
      ++k;
    }
    // Cut to the time left plus 1 ms: a pause of 512 with 0.1 s left sleeps 101 ms. One last try
    // follows the loop.
    sleepMilliseconds(static_cast<unsigned>(std::min<double>(pause, left * 1000.0 + 1)));
  } while (!countdown.expired());
  return tryAcquire() == 0 ? OK : EC_LOCK_ERROR;
}

void MutexLockfile::release() { releaseHeld(); }

void MutexLockfile::releaseHeld() {
  std::lock_guard guard(heldMutex);
  // The flag set with fd still -1 means tryAcquire is under way in another thread, whose claim
  // must stay.
  if (!held || fd < 0) return;
  ::unlink(path);  // before the lock goes, so that a waiter sees a new file
  ::close(fd);
  fd = -1;
  held = false;
}

bool MutexLockfile::readOwner(unsigned& pid, String& name) const {
  int reader = ::open(path, O_RDONLY | O_CLOEXEC);
  if (reader < 0) return false;
  uint32_t id = 0;
  uint32_t length = 0;
  // The bound of 1,048,576 bytes keeps a damaged length from causing a huge allocation. The
  // caller's pid and name change only on success.
  bool ok = readAll(reader, &id, sizeof id) && readAll(reader, &length, sizeof length) &&
            length <= 1u << 20;
  std::vector<char> bytes(ok ? length : 0);
  ok = ok && readAll(reader, bytes.data(), length);
  ::close(reader);
  if (!ok) {
    logError("reading ownership of lock: last error=");
    return false;
  }
  pid = id;
  name.assign(bytes.data(), length);
  return true;
}

}  // namespace BRSearchUtil

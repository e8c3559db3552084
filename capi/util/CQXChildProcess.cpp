#include "capi/util/CQXChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "capi/base/EQXAPIException.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor that closes itself; the child's ends live in these until the
// child has been started.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

[[noreturn]] void fail(const char* context, int error) {
  throw EQXTokenizerException(BRSearchUtil::String(context) + BRSearchUtil::String(error), 0,
                              error);
}

// The child's ends must lie above the three standard descriptors, or moving
// one onto 0 or 1 could overwrite the other in a host that closed its own.
int raiseAboveStandard(Descriptor& end) {
  if (end.fd >= 3) return 0;
  const int moved = ::fcntl(end.fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return errno;
  ::close(end.fd);
  end.fd = moved;
  return 0;
}

// The spawn settings that live only for one posix_spawn call.
class SpawnSettings {
 public:
  SpawnSettings(int childInput, int childOutput) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOutput, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    // The child starts with no blocked signals and the usual reaction to a
    // broken pipe and to its own CPU limit, whatever the host thread uses.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXCPU);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

int exitCodeOf(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace

CQXChildProcess::CQXChildProcess(const std::vector<std::string>& arguments) {
  int replyPipe[2];
  if (::pipe2(replyPipe, O_CLOEXEC) != 0)
    fail("Unable to create input pipe.  Windows error code ", errno);
  Descriptor reply, childOutput;
  reply.fd = replyPipe[0];
  childOutput.fd = replyPipe[1];

  int requestPair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requestPair) != 0)
    fail("Unable to create output pipe.  Windows error code ", errno);
  Descriptor request, childInput;
  request.fd = requestPair[0];
  childInput.fd = requestPair[1];

  if (int error = raiseAboveStandard(childInput))
    fail("Unable to create output pipe.  Windows error code ", error);
  if (int error = raiseAboveStandard(childOutput))
    fail("Unable to create input pipe.  Windows error code ", error);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSettings settings(childInput.fd, childOutput.fd);
  const int error =
      ::posix_spawn(&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ);
  if (error != 0) {
    pid = -1;
    fail("Unable to create child process.  Windows error code ", error);
  }
  requestWrite = request.release();
  replyRead = reply.release();
}

CQXChildProcess::~CQXChildProcess() {
  closeChannels();
  if (pid > 0) kill();
}

int CQXChildProcess::writeAll(const char* data, size_t length) {
  if (requestWrite < 0) return EBADF;
  while (length > 0) {
    const ssize_t sent = ::send(requestWrite, data, length, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += sent;
    length -= static_cast<size_t>(sent);
  }
  return 0;
}

ssize_t CQXChildProcess::readSome(void* buffer, size_t length) {
  if (replyRead < 0) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    const ssize_t count = ::read(replyRead, buffer, length);
    if (count >= 0 || errno != EINTR) return count;
  }
}

bool CQXChildProcess::reap(int options, int& exitCode) {
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid, &status, options);
  } while (done < 0 && errno == EINTR);
  if (done != pid) return false;
  pid = -1;
  exitCode = exitCodeOf(status);
  return true;
}

bool CQXChildProcess::waitForExit(std::chrono::milliseconds limit, int& exitCode) {
  if (pid <= 0) return false;
  if (reap(WNOHANG, exitCode)) return true;
  return waitWithPidfd(limit, exitCode);
}

// A process descriptor becomes readable when the child ends, so the wait
// wakes at once instead of polling; kernels without one fall back to short
// sleeps.
bool CQXChildProcess::waitWithPidfd(std::chrono::milliseconds limit, int& exitCode) {
  const Clock::time_point deadline = Clock::now() + limit;
  Descriptor process;
  process.fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    if (reap(WNOHANG, exitCode)) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (process.fd < 0) {
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(2)));
      continue;
    }
    pollfd entry{process.fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno != EINTR) return reap(0, exitCode);
  }
}

void CQXChildProcess::kill() {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  int ignored = 0;
  reap(0, ignored);
}

void CQXChildProcess::closeChannels() {
  if (requestWrite >= 0) ::close(std::exchange(requestWrite, -1));
  if (replyRead >= 0) ::close(std::exchange(replyRead, -1));
}

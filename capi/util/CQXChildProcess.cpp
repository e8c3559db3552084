#include "capi/util/CQXChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/pidfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "capi/base/EQXAPIException.h"

extern char** environ;

// The C library's clone under its own name. Race checkers wrap clone as if
// every clone were a fork, and the wrapper's child-side bookkeeping would
// change, in memory that the child shares with us, the state of every thread
// of ours; under this name the call is the library's alone.
extern "C" int __clone(int (*function)(void*), void* stack, int flags,  // NOLINT
                       void* argument, ...) noexcept;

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

// What the child needs between its creation and the program's start, all made
// beforehand: the child reads only these plain fields.
struct Launch {
  const char* path;
  char* const* argv;
  char* const* envp;
  int input;
  int output;
  int error = 0;  // why the program could not be started
};

constexpr size_t CHILD_STACK_BYTES = 64 * 1024;

// A signal's action as the kernel itself takes it (rt_sigaction), with its
// signal set of 64 bits.
struct KernelAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  std::uint64_t mask;
};
constexpr int KERNEL_SIGNALS = 64;
constexpr KernelAction kDefaultAction{SIG_DFL, 0, nullptr, 0};
constexpr std::uint64_t kNoSignals = 0;

// The child runs in our memory until its exec. It makes system calls only,
// and its code is left out of the sanitizers: a wrapper of the C library or a
// sanitizer's bookkeeping would change state that belongs to the thread that
// waits for it. It starts with no blocked signals and the usual reaction to a
// broken pipe and to its own CPU limit; a handler of the host would run on our
// memory, so every handled signal falls back to its default before the
// signals are let through.
__attribute__((no_sanitize("address", "thread", "undefined"))) int runChild(void* argument) {
  auto* launch = static_cast<Launch*>(argument);
  long result = ::syscall(SYS_dup3, launch->input, STDIN_FILENO, 0);
  if (result >= 0) result = ::syscall(SYS_dup3, launch->output, STDOUT_FILENO, 0);
  if (result >= 0) {
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    for (int signal = 1; signal <= KERNEL_SIGNALS; ++signal) {
      KernelAction current;
      if (::syscall(SYS_rt_sigaction, signal, nullptr, &current, sizeof current.mask) != 0)
        continue;
      const bool ignored = current.handler == SIG_IGN;
      if (current.handler != SIG_DFL && (!ignored || signal == SIGPIPE || signal == SIGXCPU))
        ::syscall(SYS_rt_sigaction, signal, &kDefaultAction, nullptr, sizeof current.mask);
    }
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &kNoSignals, nullptr, sizeof kNoSignals);
    ::syscall(SYS_execve, launch->path, launch->argv, launch->envp);
  }
  launch->error = errno;  // the failed call's, set by its wrapper
  ::syscall(SYS_exit, 127);
  return 127;
}

// The child is created together with its process descriptor (CLONE_PIDFD), so
// there is no moment in which it could end, be reaped by the host and have
// its pid reused before we hold the descriptor, as there would be with
// pidfd_open after a spawn. As in a spawn, the child borrows our memory on a
// stack of its own (CLONE_VM) while this thread waits for its exec or its end
// (CLONE_VFORK), and a failed exec leaves its errno in the launch. Every
// signal is blocked in this thread meanwhile, so that no handler of the host
// runs in the child before its handlers are reset.
pid_t cloneWithDescriptor(Launch& launch, int& descriptor) {
  std::vector<char> stack(CHILD_STACK_BYTES);
  sigset_t all, previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t pid = ::__clone(runChild, stack.data() + stack.size(),
                              CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &launch, &descriptor);
  const int error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return pid;
}

int exitCodeOf(const siginfo_t& info) {
  if (info.si_code == CLD_EXITED) return info.si_status;
  return 128 + info.si_status;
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
  Launch launch{argv[0], argv.data(), environ, childInput.fd, childOutput.fd};

  int descriptor = -1;
  if (cloneWithDescriptor(launch, descriptor) < 0)
    fail("Unable to create child process.  Windows error code ", errno);
  process = descriptor;
  if (launch.error != 0) {
    int ignored = 0;
    reap(0, ignored);
    fail("Unable to create child process.  Windows error code ", launch.error);
  }
  requestWrite = request.release();
  replyRead = reply.release();
}

CQXChildProcess::~CQXChildProcess() {
  closeChannels();
  kill();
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

ssize_t CQXChildProcess::readSome(void* buffer, size_t length, std::chrono::milliseconds limit) {
  if (replyRead < 0) {
    errno = EBADF;
    return -1;
  }
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd entry{replyRead, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    const ssize_t count = ::read(replyRead, buffer, length);
    if (count >= 0 || errno != EINTR) return count;
  }
}

// ECHILD means that the child has ended and the host has reaped it: it
// ignores SIGCHLD, or waits for every child of its own.
bool CQXChildProcess::reap(int options, int& exitCode) {
  if (process < 0) return false;
  siginfo_t info{};
  int result;
  do {
    result = ::waitid(P_PIDFD, static_cast<id_t>(process), &info, WEXITED | options);
  } while (result < 0 && errno == EINTR);
  if (result < 0 && errno != ECHILD) return false;
  if (result == 0 && info.si_pid == 0) return false;  // still running
  exitCode = result < 0 ? CODE_LOST : exitCodeOf(info);
  ::close(std::exchange(process, -1));
  return true;
}

// The process descriptor becomes readable when the child ends.
bool CQXChildProcess::waitForExit(std::chrono::milliseconds limit, int& exitCode) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (process >= 0) {
    if (reap(WNOHANG, exitCode)) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{process, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
      return reap(0, exitCode);
  }
  return false;
}

void CQXChildProcess::kill() {
  if (process < 0) return;
  ::pidfd_send_signal(process, SIGKILL, nullptr, 0);
  int ignored = 0;
  reap(0, ignored);
}

void CQXChildProcess::closeChannels() {
  if (requestWrite >= 0) ::close(std::exchange(requestWrite, -1));
  if (replyRead >= 0) ::close(std::exchange(replyRead, -1));
}

/*
 * Runs a converter as a child process and gathers its standard output through a pipe.
 * runHelperProgram finds the program, spawns it, drains the pipe to its end and only then asks for
 * the exit status. The pipe ends, the spawn actions and the child each have an owner object, so a
 * Failure thrown midway still cleans up through the destructors.
 */
#include "platform/doc2text/HelperProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/doc2text/Failure.h"

extern char** environ;

namespace doc2text {
namespace {

// Where the converters are looked for; the caller's PATH is not trusted.
constexpr std::array<const char*, 3> programFolders{"/usr/bin", "/usr/local/bin", "/bin"};

[[noreturn]] void toolFailed(const std::string& name, const std::string& why) {
  throw Failure(ExitCode::kToolFailed, name + ": " + why);
}

std::string findProgram(const std::string& name) {
  for (const char* folder : programFolders) {
    std::string path = std::string(folder) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  toolFailed(name, "not installed");
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Setting -1 makes a second call harmless, as when the destructor follows an early reset.
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The spawned child, waited for by the destructor when nobody else did.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    // wait() sets pid_ to -1, so a child that was already collected is not signalled; its number
    // may belong to another process by then.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

void readAll(int fd, std::string& out, size_t limit, const std::string& name) {
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof(buffer));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) toolFailed(name, std::strerror(errno));
    if (count == 0) return;
    // Checked before appending, so out never exceeds limit. With a limit of 100 and 60 bytes held,
    // 40 more are accepted and 41 fail.
    if (out.size() + static_cast<size_t>(count) > limit) toolFailed(name, "too much output");
    out.append(buffer, static_cast<size_t>(count));
  }
}

}  // namespace

std::string pathArgument(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

std::string runHelperProgram(const std::string& name, const std::vector<std::string>& arguments,
                             size_t limit) {
  std::string program = findProgram(name);
  std::vector<char*> argv;
  // argv holds bare pointers into name and arguments, so both must stay unchanged until the spawn.
  // The closing null marks the end of the list.
  argv.push_back(const_cast<char*>(name.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  // Close-on-exec keeps both ends out of other programs; the copy that dup2 makes on descriptor 1
  // loses the flag and survives into the child.
  if (::pipe2(ends, O_CLOEXEC) != 0) toolFailed(name, std::strerror(errno));
  Descriptor readEnd(ends[0]), writeEnd(ends[1]);
  FileActions files;
  posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files.actions, writeEnd.get(), 1);
  posix_spawn_file_actions_addclosefrom_np(&files.actions, 3);
  pid_t pid = 0;
  int error = posix_spawn(&pid, program.c_str(), &files.actions, nullptr, argv.data(), environ);
  // posix_spawn returns the error number instead of setting errno.
  if (error != 0) toolFailed(name, std::strerror(error));
  Child child(pid);
  // Our copy of the write end must be closed before reading: while it is open the pipe never
  // reports its end, and readAll would wait forever.
  writeEnd.reset();
  std::string output;
  readAll(readEnd.get(), output, limit, name);
  // Waiting before the pipe is drained could hang, because a child blocked on a full pipe does not
  // exit.
  int status = child.wait();
  // The exit code has a meaning only for a child that ended normally, so the signal is tested
  // first.
  if (WIFSIGNALED(status)) toolFailed(name, "killed by signal " + std::to_string(WTERMSIG(status)));
  if (WEXITSTATUS(status) != 0)
    toolFailed(name, "ended with code " + std::to_string(WEXITSTATUS(status)));
  return output;
}

}  // namespace doc2text

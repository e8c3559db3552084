/*
 * Runs a search node as a child process, learns its port from its standard output and takes it
 * down again. Construction makes the data folder, starts the child and reads until the port
 * appears. The members pid_ and output_ hold -1 when there is nothing to release, which lets
 * stop() serve both a failed start and the destructor.
 */
#include "examples/LocalNode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace examples {

namespace {

constexpr auto READY_DEADLINE = std::chrono::seconds(30);
constexpr auto STOP_DEADLINE = std::chrono::seconds(10);
constexpr const char* READY_LINE = "listening on 127.0.0.1:";

std::runtime_error failure(const std::string& what, int error) {
  return std::runtime_error(what + ": " + std::strerror(error));
}

std::string makeDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "search-folder-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw failure("cannot create a data folder", errno);
  return pattern;
}

// The port of a line "listening on 127.0.0.1:PORT", or 0 for any other line.
int portOf(const std::string& line) {
  if (line.rfind(READY_LINE, 0) != 0) return 0;
  int port = 0;
  for (char c : line.substr(std::strlen(READY_LINE))) {
    // Checked before multiplying, so a long run of digits ends here and port never exceeds 655359.
    if (c < '0' || c > '9' || port > 65535) return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

}  // namespace

LocalNode::LocalNode(const std::string& program) : dataFolder_(makeDataFolder()) {
  try {
    start(program);
    port_ = waitForPort();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the child, pipe and folder must be
    // released here.
    stop();
    throw;
  }
}

LocalNode::~LocalNode() { stop(); }

void LocalNode::start(const std::string& program) {
  int pipeEnds[2];
  // The child must not inherit these two descriptors; the copy that adddup2 puts on standard
  // output does not carry the close-on-exec flag and survives.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw failure("cannot create a pipe", errno);
  output_ = pipeEnds[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::string dataArgument = dataFolder_;
  char* arguments[] = {
      const_cast<char*>(program.c_str()), const_cast<char*>("--data"), dataArgument.data(),
      const_cast<char*>("--port"),        const_cast<char*>("0"),      nullptr};
  const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy left open, read() would never report end of file when the child dies.
  close(pipeEnds[1]);
  if (error != 0) {
    // A failed posix_spawn leaves pid_ unspecified, and stop() would signal whatever it held.
    pid_ = -1;
    throw failure("cannot start " + program, error);
  }
}

// Reads the node's output line by line until it names its port.
int LocalNode::waitForPort() {
  const auto deadline = std::chrono::steady_clock::now() + READY_DEADLINE;
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("the search node did not start in time");
    pollfd readable{output_, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw failure("cannot wait for the search node", errno);
    if (ready == 0) continue;
    char c = 0;
    // Taking one byte per poll() keeps read() from blocking past the deadline.
    const ssize_t got = read(output_, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the search node stopped before it listened");
    if (c != '\n') {
      line += c;
      continue;
    }
    if (const int port = portOf(line)) return port;
    line.clear();
  }
}

// Asks the node to stop, then insists once the deadline has passed.
void LocalNode::stop() {
  // kill() with -1 would signal every process this user may reach.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + STOP_DEADLINE;
    int status = 0;
    // Zero means the child still runs; once it has exited, this same call reaps it.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      usleep(20 * 1000);
    }
    pid_ = -1;
  }
  if (output_ >= 0) close(output_);
  output_ = -1;
  // With an error_code, file errors are reported without throwing, as the destructor needs.
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

}  // namespace examples

// The built program: it announces its port, serves, and ends cleanly on SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/node/NodeClient.h"
#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child sees
// the variables the tests set.
extern char** environ;

namespace {

// The node as a child process whose standard output is read through a pipe.
class NodeProcess {
 public:
  explicit NodeProcess(const std::vector<std::string>& arguments) {
    int ends[2];
    // pid_ stays -1 when the pipe or the spawn fails, which the tests catch with ASSERT_GT(pid(),
    // 0).
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close on exec, but the copy made as descriptor 1 does not, so the child keeps
    // just its standard output.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // The parent must then close its own writing end; while that stays open, reading would never
    // see the end of the output after the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    output_ = ends[0];
  }
  ~NodeProcess() {
    // Runs only for a child that stop() has not already collected. Killing and then waiting leaves
    // no process or zombie behind when a test fails early.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }

  // The standard output up to a line that holds the text, within the time.
  std::string waitForLine(const std::string& text, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
      std::size_t at = seen_.find(text);
      // The line break after the text matters: without it the port number could still be cut in
      // half.
      if (at != std::string::npos && seen_.find('\n', at) != std::string::npos) return seen_;
      pollfd waiter{output_, POLLIN, 0};
      // Waits 100 ms at most, so the deadline is checked again even when the child prints nothing.
      if (::poll(&waiter, 1, 100) <= 0) continue;
      char block[512];
      ssize_t got = ::read(output_, block, sizeof block);
      if (got <= 0) break;
      seen_.append(block, static_cast<std::size_t>(got));
    }
    return seen_;
  }

  // Sends the signal and answers the exit status, or -1 when the child outlives the time.
  int stop(int signal, int milliseconds) {
    ::kill(pid_, signal);
    // Looks every 20 ms, so 10000 ms means up to 500 checks.
    for (int waited = 0; waited < milliseconds; waited += 20) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // A collected process id may be given to another process, so it is forgotten here and the
        // destructor sends it no signal.
        pid_ = -1;
        return status;
      }
      ::usleep(20000);
    }
    return -1;
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string seen_;
};

int portAfter(const std::string& output, const std::string& marker) {
  std::size_t at = output.find(marker);
  // stoi stops at the first character that is no digit: "port:8080\n" with the marker "port:"
  // gives 8080. 0 means the marker was not found.
  return at == std::string::npos ? 0 : std::stoi(output.substr(at + marker.size()));
}

TEST(ProgramTest, AnnouncesItsPortServesAndStopsOnSigterm) {
  testsupport::TempDir data;
  ::setenv("BRSEARCH_ACK_WORD", nodetest::ACK_WORD, 1);
  ::setenv("BRSEARCH_REQUEST_KEY", nodetest::REQUEST_KEY, 1);
  // Port 0 lets the system choose a free port, so the test has to read the number from the output.
  NodeProcess node({SEARCH_NODE_PROGRAM, "--data", data.path(), "--port", "0"});
  ASSERT_GT(node.pid(), 0);
  std::string output = node.waitForLine("listening on 127.0.0.1:", 20000);
  int port = portAfter(output, "listening on 127.0.0.1:");
  ASSERT_GT(port, 0) << output;
  EXPECT_GT(portAfter(output, "file exchange on 127.0.0.1:"), 0) << output;

  std::string reply = nodetest::request(port, "ping");
  EXPECT_NE(reply.find("<ping"), std::string::npos) << reply;

  int status = node.stop(SIGTERM, 10000);
  ASSERT_NE(status, -1) << "the node did not stop on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramTest, RefusesToStartWithoutTheHandshakeSettings) {
  testsupport::TempDir data;
  ::unsetenv("BRSEARCH_ACK_WORD");
  ::setenv("BRSEARCH_REQUEST_KEY", nodetest::REQUEST_KEY, 1);
  NodeProcess node({SEARCH_NODE_PROGRAM, "--data", data.path()});
  ASSERT_GT(node.pid(), 0);
  // Signal 0 delivers nothing, so this just waits for the program to end by itself.
  int status = node.stop(0, 10000);
  ASSERT_NE(status, -1);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

/*
 * Runs a search node as a child process and follows it through its life. start() builds the
 * command line, spawn() launches it with standard output on a pipe, and waitUntilListening() reads
 * that pipe until the node announces its port. stop() asks with SIGTERM and falls back on kill();
 * both collect the exit status, so no zombie remains. The ports and peers of the last start are
 * kept, so that restart() can bring the node back at the same address.
 */
#include "tests/support/LocalNode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "tests/support/Loopback.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace testsupport {

namespace {

constexpr const char* WORD_VARIABLE = "BRSEARCH_ACK_WORD";
constexpr const char* KEY_VARIABLE = "BRSEARCH_REQUEST_KEY";
constexpr const char* LISTENING = "listening on 127.0.0.1:";
constexpr const char* EXCHANGE = "file exchange on 127.0.0.1:";

std::string randomText(std::size_t length, const char* alphabet) {
  static std::random_device device;
  std::mt19937 generator(device());
  // Both bounds are inclusive, hence the - 1: 26 letters give indexes 0 to 25.
  std::uniform_int_distribution<std::size_t> pick(0, std::strlen(alphabet) - 1);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(generator)];
  return text;
}

// The test's environment without the secret's variables, then the secret.
std::vector<std::string> childEnvironment(const NodeSecret& secret) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    // The "=" makes the whole name match, so a variable whose name merely begins the same way is
    // kept. Without the removal the child would get the name twice and might read the old value.
    if (text.rfind(std::string(WORD_VARIABLE) + "=", 0) == 0) continue;
    if (text.rfind(std::string(KEY_VARIABLE) + "=", 0) == 0) continue;
    result.push_back(text);
  }
  result.push_back(std::string(WORD_VARIABLE) + "=" + secret.word);
  result.push_back(std::string(KEY_VARIABLE) + "=" + secret.key);
  return result;
}

// The pointers lead into the strings, so texts must outlive them and stay unchanged. The closing
// null pointer is how the spawn call finds the end of each array.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads the digits right after the first marker: "9123" builds up as 9, 91, 912, 9123. Answers 0
// when the marker is absent or no digit follows.
int portAfter(const std::string& output, const char* marker) {
  std::size_t at = output.find(marker);
  if (at == std::string::npos) return 0;
  int port = 0;
  for (std::size_t i = at + std::strlen(marker); i < output.size(); ++i) {
    if (output[i] < '0' || output[i] > '9') break;
    port = port * 10 + (output[i] - '0');
  }
  return port;
}

}  // namespace

NodeSecret NodeSecret::random() {
  return {randomText(6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
          randomText(8, "abcdefghijklmnopqrstuvwxyz0123456789")};
}

LocalNode::LocalNode(std::string program, std::string dataFolder, NodeSecret secret)
    : program_(std::move(program)),
      dataFolder_(std::move(dataFolder)),
      secret_(std::move(secret)) {}

LocalNode::~LocalNode() {
  // The node is stopped before its pipe is closed; otherwise a last write to standard output could
  // hit it with SIGPIPE.
  if (running()) stop();
  closeOutput();
}

bool LocalNode::start(int port, const std::vector<std::string>& peers, int milliseconds) {
  if (running()) return false;
  peers_ = peers;
  std::vector<std::string> arguments = {program_, "--data", dataFolder_, "--port",
                                        std::to_string(port)};
  // Zero until a node has announced an exchange port; a later start then asks for the same one.
  if (exchangePort_ != 0) {
    arguments.push_back("--exchange-port");
    arguments.push_back(std::to_string(exchangePort_));
  }
  for (const std::string& peer : peers) {
    arguments.push_back("--peer");
    arguments.push_back(peer);
  }
  if (!spawn(arguments)) return false;
  if (waitUntilListening(milliseconds)) return true;
  error_ = "the node did not announce its port: " + seen_;
  // Ends and reaps the child, so a failed start leaves no process behind.
  kill();
  return false;
}

bool LocalNode::spawn(const std::vector<std::string>& arguments) {
  closeOutput();
  // An announcement left from the previous run would otherwise pass for the new node's.
  seen_.clear();
  int ends[2];
  // Close-on-exec keeps both ends out of other children; the copy made by dup2 onto descriptor 1
  // does not carry the flag. With the parent's write end closed after the spawn, the pipe reports
  // end of file once the child side is gone.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    error_ = "pipe2: " + std::string(std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  std::vector<std::string> argumentTexts = arguments;
  std::vector<std::string> environmentTexts = childEnvironment(secret_);
  std::vector<char*> argv = pointersTo(argumentTexts);
  std::vector<char*> envp = pointersTo(environmentTexts);
  int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  output_ = ends[0];
  // posix_spawn returns the error number instead of setting errno, and leaves the pid unspecified
  // on failure, so it is reset here.
  if (failed != 0) {
    pid_ = -1;
    error_ = "posix_spawn: " + std::string(std::strerror(failed));
    return false;
  }
  return true;
}

bool LocalNode::waitUntilListening(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::size_t at = seen_.find(LISTENING);
    // Waits for the line's end, because a read may split it: "91" could arrive before "23" and
    // pass for the whole port.
    if (at != std::string::npos && seen_.find('\n', at) != std::string::npos) {
      port_ = portAfter(seen_, LISTENING);
      exchangePort_ = portAfter(seen_, EXCHANGE);
      return port_ > 0;
    }
    pollfd waiter{output_, POLLIN, 0};
    // Waits at most 100 ms at a time, so the deadline is checked even when the node prints
    // nothing.
    int ready = ::poll(&waiter, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char block[512];
    ssize_t got = ::read(output_, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    // End of file means the node closed its output, usually by exiting, so there is no point in
    // waiting longer.
    if (got <= 0) return false;
    seen_.append(block, static_cast<std::size_t>(got));
  }
  return false;
}

// Answers the raw wait status, not the exit code: exit code 0 gives 0, exit code 1 gives 256. -1
// means that it was not running or was not reaped in time and kill() was called.
int LocalNode::stop(int milliseconds) {
  if (!running()) return -1;
  ::kill(pid_, SIGTERM);
  int status = reap(milliseconds);
  if (status == -1) kill();
  return status;
}

void LocalNode::kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // Blocks until the child is reaped, repeating when a signal interrupts the wait, so the process
  // is gone on return.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

int LocalNode::reap(int milliseconds) {
  // Looks every 20 ms, the first time at once: a limit of 100 makes six looks, at 0 to 100.
  for (int waited = 0; waited <= milliseconds; waited += 20) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Once reaped, the pid may be given to another process, so it must not be signalled again.
      pid_ = -1;
      return status;
    }
    if (done < 0 && errno != EINTR) return -1;
    ::usleep(20000);
  }
  return -1;
}

bool LocalNode::restart() {
  // A node that had to be killed counts as a failed restart; one that is already dead goes
  // straight to start().
  if (running() && stop() == -1) return false;
  return start(port_, peers_);
}

void LocalNode::closeOutput() {
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

int LocalNode::freePort() {
  int port = 0;
  const int socket = bindLoopback(port);
  // Answers 0 when no socket could be bound; otherwise the socket is closed so that a node can
  // take the port.
  if (socket < 0) return 0;
  ::close(socket);
  return port;
}

}  // namespace testsupport

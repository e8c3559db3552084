#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace doc2texttest {

// The program under test, as the build placed it.
inline const char* programPath() { return DOC2TEXT_PROGRAM; }

struct Reply {
  int propertyId = 0;
  bool isName = false;
  std::string bytes;  // UTF-16LE
};

// UTF-16LE of ASCII or UTF-8 text, for comparisons.
inline std::string utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// Back to UTF-8 for ASCII-only checks: other units become '?'.
inline std::string narrow(const std::string& utf16le) {
  std::string text;
  for (size_t i = 0; i + 1 < utf16le.size(); i += 2) {
    unsigned unit =
        static_cast<unsigned char>(utf16le[i]) | (static_cast<unsigned char>(utf16le[i + 1]) << 8);
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return text;
}

// White space collapsed to single blanks, ends trimmed.
inline std::string collapse(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// One run of the program with both pipes, as the search client drives it.
// Every wait has a deadline; the destructor kills and reaps a child that is
// still there.
class Session {
 public:
  Session(const std::string& mode, const std::string& path) {
    std::vector<std::string> arguments{programPath(), mode};
    if (mode != "--fileid-mode") {
      for (const char* extra : {"--server-mode", "--output-encoding", "347078656"})
        arguments.emplace_back(extra);
    }
    arguments.push_back(path);
    start(arguments);
  }
  explicit Session(const std::vector<std::string>& arguments) { start(arguments); }

  ~Session() {
    if (requestFd_ >= 0) ::close(requestFd_);
    if (replyFd_ >= 0) ::close(replyFd_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Exactly n bytes, or nothing when the pipe ends first.
  std::optional<std::string> read(size_t n) {
    std::string bytes;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bytes.size() < n) {
      pollfd ready{replyFd_, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::runtime_error("no reply in time");
      if (::poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
        throw std::runtime_error("poll failed");
      char buffer[65536];
      ssize_t count = ::read(replyFd_, buffer, std::min(sizeof(buffer), n - bytes.size()));
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (count <= 0) return std::nullopt;
      bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
  }

  std::optional<std::string> startBlock(size_t size = 32) { return read(size); }

  // A write to a child that has gone fails with EPIPE; the signal it raises
  // is blocked and taken back, so the test process never sees it.
  bool send(const std::string& line) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written = ::write(requestFd_, line.data(), line.size());
    if (written < 0 && errno == EPIPE) {
      timespec none{0, 0};
      sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == static_cast<ssize_t>(line.size());
  }

  // One request of size bytes and its answer; nothing when the child ended.
  std::optional<Reply> request(unsigned size) {
    if (!send(std::to_string(size) + "\n")) return std::nullopt;
    std::optional<std::string> header = read(32);
    if (!header) return std::nullopt;
    Reply reply;
    long long count = 0;
    int flag = 0;
    std::istringstream fields(*header);
    fields.imbue(std::locale::classic());
    if (!(fields >> reply.propertyId >> flag >> count))
      throw std::runtime_error("bad header " + *header);
    reply.isName = flag != 0;
    std::optional<std::string> bytes = read(static_cast<size_t>(count));
    if (!bytes) return std::nullopt;
    reply.bytes = *bytes;
    return reply;
  }

  // Every chunk up to the end of the document.
  std::vector<Reply> readAll(unsigned size = 8192) {
    std::vector<Reply> replies;
    for (int guard = 0; guard < 100000; ++guard) {
      std::optional<Reply> reply = request(size);
      if (!reply) throw std::runtime_error("the child ended early");
      if (reply->bytes.empty()) return replies;
      replies.push_back(*reply);
    }
    throw std::runtime_error("no end of document");
  }

  std::string text(unsigned size = 8192) {
    std::string bytes;
    for (const Reply& reply : readAll(size)) bytes += reply.bytes;
    return bytes;
  }

  void closeRequests() {
    ::close(requestFd_);
    requestFd_ = -1;
  }

  // The exit code, or 128 + the signal; waits at most 30 seconds.
  int exitCode() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(2000);
    }
    throw std::runtime_error("the child did not end");
  }

 private:
  void start(const std::vector<std::string>& arguments) {
    int requests[2], replies[2];
    if (::pipe2(requests, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, requests[0], 0);
    posix_spawn_file_actions_adddup2(&files, replies[1], 1);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int error = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(requests[0]);
    ::close(replies[1]);
    requestFd_ = requests[1];
    replyFd_ = replies[0];
    if (error != 0) throw std::runtime_error("spawn failed");
  }

  pid_t pid_ = -1;
  int requestFd_ = -1;
  int replyFd_ = -1;
};

}  // namespace doc2texttest

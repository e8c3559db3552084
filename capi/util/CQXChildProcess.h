#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One child program with two channels: the parent writes the child's standard
// input through a socket pair and reads the child's standard output through a
// pipe; the child shares the parent's standard error and inherits no other
// descriptor. The program is started from an argument vector, never through a
// shell.
//
// The child is known only by its process descriptor, which exists from the
// moment the child does: every wait and every signal goes through it, so a
// host that ignores SIGCHLD or reaps children of its own can neither make a
// child look as if it ran for ever nor have a signal reach another process
// that got its pid. Such a host may take the child's exit code; the child then
// counts as ended with CODE_LOST.
//
// Writing uses send with MSG_NOSIGNAL, so a child that has gone away yields
// EPIPE instead of a SIGPIPE in the host. The destructor closes both channels
// and, if the child is still running, kills and reaps it, so no zombie is
// left behind. One thread per object.
class CQXChildProcess {
 public:
  // The exit code of a child that ended but was reaped by the host.
  static constexpr int CODE_LOST = -1;

  // Throws EQXTokenizerException with the errno of the failed step.
  explicit CQXChildProcess(const std::vector<std::string>& arguments);
  ~CQXChildProcess();
  CQXChildProcess(const CQXChildProcess&) = delete;
  CQXChildProcess& operator=(const CQXChildProcess&) = delete;

  // Writes every byte; 0 on success, else the errno of the failed send.
  int writeAll(const char* data, size_t length);
  // Reads up to length bytes, waiting at most `limit` for the first of them:
  // the count, 0 at the end of the child's output, or -1 with errno set
  // (ETIMEDOUT when nothing came in time).
  ssize_t readSome(void* buffer, size_t length, std::chrono::milliseconds limit);

  // Waits until the child ends or the time is up. True when it ended, with
  // its exit code: 128 plus the signal for a child killed by one, CODE_LOST
  // for one whose code the host took.
  bool waitForExit(std::chrono::milliseconds limit, int& exitCode);
  // Kills the child and reaps it.
  void kill();
  // Closes both channels (also done by the destructor).
  void closeChannels();

 private:
  bool reap(int options, int& exitCode);

  int process = -1;  // the process descriptor, until the child is reaped
  int requestWrite = -1;
  int replyRead = -1;
};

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
// Writing uses send with MSG_NOSIGNAL, so a child that has gone away yields
// EPIPE instead of a SIGPIPE in the host. The destructor closes both channels
// and, if the child is still running, kills and reaps it, so no zombie is
// left behind. One thread per object.
class CQXChildProcess {
 public:
  // Throws EQXTokenizerException with the errno of the failed step.
  explicit CQXChildProcess(const std::vector<std::string>& arguments);
  ~CQXChildProcess();
  CQXChildProcess(const CQXChildProcess&) = delete;
  CQXChildProcess& operator=(const CQXChildProcess&) = delete;

  // Writes every byte; 0 on success, else the errno of the failed send.
  int writeAll(const char* data, size_t length);
  // Reads up to length bytes: the count, 0 at the end of the child's output,
  // or -1 with errno set.
  ssize_t readSome(void* buffer, size_t length);

  // Waits until the child ends or the time is up. True when it ended, with
  // its exit code; a child killed by a signal answers 128 plus the signal.
  bool waitForExit(std::chrono::milliseconds limit, int& exitCode);
  // Kills the child and reaps it.
  void kill();
  // Closes both channels (also done by the destructor).
  void closeChannels();

 private:
  bool reap(int options, int& exitCode);
  bool waitWithPidfd(std::chrono::milliseconds limit, int& exitCode);

  pid_t pid = -1;
  int requestWrite = -1;
  int replyRead = -1;
};

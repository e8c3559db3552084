#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace securitytest {

// A program started by a test, its output going to a file; ended (SIGTERM,
// then reaped) when the object goes. Only this child is signalled.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& outputFile);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace securitytest

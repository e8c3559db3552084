#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "searchutil/cluster/BRNode.h"
#include "searchutil/cluster/BRSocketMgr.h"
#include "searchutil/cluster/ClusterMonitor.h"

namespace BRSearchUtil {
namespace {

// The second number of /proc/self/statm: resident pages.
long residentKilobytes() {
  char text[128] = {};
  if (std::FILE* f = std::fopen("/proc/self/statm", "re")) {
    if (std::fgets(text, sizeof text, f) == nullptr) text[0] = '\0';
    std::fclose(f);
  }
  char* end = nullptr;
  std::strtol(text, &end, 10);
  long resident = std::strtol(end, nullptr, 10);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The first node state change that a cluster-status reply brings creates the
// socket manager; its 40 MB pool costs no resident memory until used, and
// the process still exits cleanly while its thread runs.
TEST(SocketManagerLifeTest, FirstStateChangeStartsALightManagerThatLetsTheProcessExit) {
  ASSERT_EQ(ClusterMonitor::clusterStateFromString("complete"), ClusterMonitor::CS_COMPLETE);
  pid_t child = ::fork();
  if (child == 0) {
    long before = residentKilobytes();
    BRNode node("n1", 0, 0, 0);
    node.updateHeartbeat(BRNode::NS_RUN, IndexRecordID(), IndexRecordID(), 0, false, false);
    if (BRSocketMgr::existingInstance() == nullptr) _exit(2);
    if (residentKilobytes() - before > 8 * 1024) _exit(3);
    std::exit(0);  // static destructors run while the manager's thread is alive
  }
  int status = -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!WIFEXITED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace BRSearchUtil

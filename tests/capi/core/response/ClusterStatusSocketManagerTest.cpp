#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "capi/core/response/CQXClusterStatusResponse.h"
#include "searchutil/cluster/BRMessageMgr.h"
#include "searchutil/cluster/BRSocketMgr.h"

namespace {

// What a parse left made: bit 1 the socket manager, bit 2 the message queue.
constexpr int kNothing = 0;
constexpr int kManager = 1;
constexpr int kQueue = 2;
constexpr int kParseFailed = 8;

// Parses the reply in a child process of its own, where neither exists yet,
// and answers what the parse brought into being.
int managerAfterParsing(const std::string& reply) {
  pid_t child = ::fork();
  if (child == 0) {
    CQXClusterStatusResponse response;
    CQXClusterStatusResponseParser parser(response);
    parser.reset();
    if (parser.parse(reply.data(), static_cast<int>(reply.size()), true) == 0) _exit(kParseFailed);
    _exit((BRSearchUtil::BRSocketMgr::existingInstance() != nullptr ? kManager : kNothing) |
          (BRSearchUtil::BRMessageMgr::existingInstance() != nullptr ? kQueue : kNothing));
  }
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  return WEXITSTATUS(status);
}

std::string replyWithNodes(const std::string& nodes) {
  return "<c><cluster-status query-state='complete' index-state='complete' lexicon-tid='0_1_0' "
         "docset-tid='0_1_0' latest-checkpoint-tid='0_1_0' cluster-home='/h'/>"
         "<partition query-state='complete' index-state='complete'>" +
         nodes + "</partition></c>";
}

std::string node(const std::string& name, const std::string& state) {
  return "<node host='127.0.0.1' name='" + name + "' port='9' state='" + state + "'/>";
}

// The socket manager (its pool and its incoming-socket thread) comes into
// being with the first reply that lists a node in a state other than offline,
// an unknown state included; replies of offline nodes only leave it unmade.
// The message queue, which nothing of the client uses, is never made.
TEST(ClusterStatusSocketManager, FirstNodeNotOfflineCreatesTheManager) {
  const struct {
    std::string nodes;
    int expected;
  } cases[] = {
      {"", kNothing},
      {node("a", "offline") + node("b", "offline"), kNothing},
      {node("a", "offline") + node("b", "run"), kManager},
      {node("a", "standby"), kManager},
      {node("a", "sleepy"), kManager},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, managerAfterParsing(replyWithNodes(c.nodes))) << c.nodes;
  }
}

}  // namespace

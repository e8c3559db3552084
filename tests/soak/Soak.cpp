// soak: the client under faults. Eight threads index and search through the
// framework interfaces against three search nodes on one data folder, reached
// through the failover factory, while the nodes are killed with SIGKILL and
// restarted at random, one always left alive.
//
//   soak [SECONDS]     (default 60)
//
// The run fails (exit code 1) when a request failed, when an acknowledged
// document is not found afterwards, or when descriptors, child processes or
// heap in use grew between the start of the run and its end. Exit code 2 is
// a bad command line or a run that could not be set up.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchPingRequest.h"
#include "platform/host/ISearchPooledConnectionFactory.h"
#include "proxies/SearchService.h"
#include "tests/soak/NodeChaos.h"
#include "tests/soak/ProcessGauge.h"
#include "tests/soak/Workload.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using com::brindle::basalt::impl::search::SearchService;

constexpr int DEFAULT_SECONDS = 60;
constexpr int KILL_PERIOD_MILLISECONDS = 1500;
constexpr int SOCKET_TIMEOUT_MILLISECONDS = 20000;  // bounds every request
// The heap may move by what allocator bookkeeping and the client's
// process-wide caches take; a leak of a few bytes per request exceeds it.
constexpr std::size_t HEAP_SLACK_BYTES = 2 << 20;
constexpr std::size_t SHOWN = 20;  // failures and missing documents named

// search-node, doc2text and the linguistic resources sit beside the build's
// programs: bin/ and share/linguistics.
fs::path binFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

int secondsFrom(int argc, char** argv) {
  if (argc == 1) return DEFAULT_SECONDS;
  char* end = nullptr;
  const long seconds = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc != 2 || end == argv[1] || *end != '\0' || seconds < 1 || seconds > 86400) return 0;
  return static_cast<int>(seconds);
}

// The client reads the node's word and key from the environment.
void share(const testsupport::NodeSecret& secret) {
  setenv("BRSEARCH_ACK_WORD", secret.word.c_str(), 1);
  setenv("BRSEARCH_REQUEST_KEY", secret.key.c_str(), 1);
}

bool grew(const soak::ProcessGauge& start, const soak::ProcessGauge& end) {
  bool grown = false;
  auto check = [&](const char* what, std::size_t before, std::size_t after, std::size_t slack) {
    if (after > before + slack) {
      std::cerr << "soak: " << what << " grew from " << before << " to " << after << "\n";
      grown = true;
    }
  };
  check("descriptors", start.descriptors, end.descriptors, 0);
  check("children", start.children, end.children, 0);
  check("heap bytes in use", start.heapBytes, end.heapBytes, HEAP_SLACK_BYTES);
  return grown;
}

int soakFor(int seconds, soak::NodeChaos& chaos) {
  auto service = SearchService::GetInstance();
  auto factory = service->GetClusterFailoverConFactory();
  factory->SetSoTimeout(SOCKET_TIMEOUT_MILLISECONDS);
  for (int port : chaos.ports()) factory->AddServer(testsupport::LocalNode::host(), port);
  service->CreatePingRequest(factory->GetConnection())->Execute();

  soak::Workload workload(service, factory);
  workload.warmUp();
  if (!workload.failures().empty()) {
    std::cerr << "soak: the first requests failed: " << workload.failures().front() << "\n";
    return 1;
  }
  const auto start = soak::ProcessGauge::now();
  std::cout << "start: " << start.describe() << std::endl;

  chaos.unleash(KILL_PERIOD_MILLISECONDS);
  workload.run(std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
  if (!chaos.calm()) {
    std::cerr << "soak: a node did not come back: " << chaos.error() << "\n";
    return 1;
  }
  const auto missing = workload.verify();
  const auto end = soak::ProcessGauge::now();
  std::cout << "end:   " << end.describe() << "\n"
            << seconds << " s, " << workload.requests() << " requests, " << workload.acknowledged()
            << " documents acknowledged, " << chaos.kills() << " nodes killed, " << chaos.restarts()
            << " restarted" << std::endl;

  bool failed = grew(start, end);
  const auto failures = workload.failures();
  for (std::size_t i = 0; i < failures.size() && i < SHOWN; ++i)
    std::cerr << "soak: failed: " << failures[i] << "\n";
  for (std::size_t i = 0; i < missing.size() && i < SHOWN; ++i)
    std::cerr << "soak: acknowledged but not found: " << missing[i] << "\n";
  std::cout << failures.size() << " failed requests, " << missing.size()
            << " acknowledged documents missing" << std::endl;
  return failed || !failures.empty() || !missing.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = secondsFrom(argc, argv);
  if (seconds == 0) {
    std::cerr << "usage: soak [SECONDS]\n";
    return 2;
  }
  try {
    const fs::path bin = binFolder();
    const auto secret = testsupport::NodeSecret::random();
    share(secret);
    testsupport::TempDir data;
    soak::NodeChaos chaos((bin / "search-node").string(), data.path(), secret);
    if (!chaos.start()) {
      std::cerr << "soak: " << chaos.error() << "\n";
      return 2;
    }
    SearchService::Init((bin.parent_path() / "share" / "linguistics").string(),
                        (bin / "doc2text").string(), false, "soak", true);
    int result = 1;
    try {
      result = soakFor(seconds, chaos);
    } catch (const std::exception& error) {
      std::cerr << "soak: " << error.what() << "\n";
    }
    SearchService::ShutDown();
    return result;
  } catch (const std::exception& error) {
    std::cerr << "soak: cannot set up the run: " << error.what() << "\n";
    return 2;
  }
}

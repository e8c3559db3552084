#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/ISearchConnectionFactory.h"
#include "platform/host/ISearchService.h"

namespace soak {

// Writers and readers side by side through the framework interfaces: each
// worker indexes small batches of documents of its own and searches for what
// it indexed last and for words that every document shares.
//
// Every document a node acknowledged is remembered; unacknowledged() names
// those that verify() does not find afterwards. Any request that throws is a
// failure, kept with its message. run() may be called from one thread at a
// time; it starts the workers and returns when the deadline has passed and
// all of them have finished.
class Workload {
 public:
  Workload(std::shared_ptr<com::brindle::basalt::search::ISearchService> service,
           std::shared_ptr<com::brindle::basalt::search::ISearchConnectionFactory> factory);

  static constexpr int WORKERS = 8;
  static constexpr int BATCH = 4;

  // One worker's cycle on the calling thread, so that what the client keeps
  // for the process is made before anything is measured.
  void warmUp();
  void run(std::chrono::steady_clock::time_point deadline);
  // Looks up every acknowledged document once more; answers the ids missing.
  std::vector<std::string> verify();

  long acknowledged() const;
  long requests() const { return requests_; }
  std::vector<std::string> failures() const;

 private:
  struct Writer {
    int worker = 0;
    int next = 0;              // documents 0 .. next - 1 were acknowledged
    std::vector<int> refused;  // first numbers of batches that were not
  };

  void work(Writer& writer, std::chrono::steady_clock::time_point deadline);
  void cycle(Writer& writer);
  void index(Writer& writer);
  void searchLast(const Writer& writer);
  void searchShared();
  std::vector<std::string> missingOf(const std::vector<std::string>& ids);
  void fail(const std::string& what);

  std::shared_ptr<com::brindle::basalt::search::ISearchService> service_;
  std::shared_ptr<com::brindle::basalt::search::ISearchConnectionFactory> factory_;
  std::vector<Writer> writers_;
  std::atomic<long> requests_{0};
  mutable std::mutex failuresLock_;
  std::vector<std::string> failures_;
};

}  // namespace soak

// Tokenizes the English corpus in 8 KB documents with the linguistic kit,
// one tokenizer each, first on one thread and then on four threads that take
// documents from one shared queue, and compares the times.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TextCorpus.h"

namespace {

constexpr int kRounds = 3;
constexpr int kThreads = 4;

// Hands out each document once, in order, to whichever thread asks.
class DocumentQueue {
 public:
  explicit DocumentQueue(const std::vector<std::string>& documents) : documents(documents) {}
  const std::string* next() {
    const size_t index = position.fetch_add(1, std::memory_order_relaxed);
    return index < documents.size() ? &documents[index] : nullptr;
  }

 private:
  const std::vector<std::string>& documents;
  std::atomic<size_t> position{0};
};

// Tokenizes documents from the queue until it is empty; answers the bytes of
// token text.
size_t work(DocumentQueue& queue, std::exception_ptr& failure) {
  size_t bytes = 0;
  try {
    BRSearchUtil::String chunk;
    while (const std::string* document = queue.next())
      bytes += bench::tokenTextBytes(CQXTokenizerConfig::ENGLISH, *document, chunk);
  } catch (...) {
    failure = std::current_exception();
  }
  return bytes;
}

// CPU time of the whole process: on a loaded machine it tells work that
// grew apart from threads that waited for a core.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Run {
  double seconds = 1e9;
  double cpu = 0;
};

Run tokenizeOn(int threads, const std::vector<std::string>& documents, size_t& bytes) {
  DocumentQueue queue(documents);
  std::vector<size_t> counts(threads, 0);
  std::vector<std::exception_ptr> failures(threads);
  std::vector<std::thread> workers;
  workers.reserve(threads);
  const double cpuStart = cpuSeconds();
  const auto start = bench::Clock::now();
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([&, i] { counts[i] = work(queue, failures[i]); });
  }
  for (std::thread& worker : workers) worker.join();
  const Run run{bench::secondsSince(start), cpuSeconds() - cpuStart};
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  bytes = 0;
  for (size_t count : counts) bytes += count;
  return run;
}

void keepFaster(Run& best, const Run& run) {
  if (run.seconds < best.seconds) best = run;
}

}  // namespace

int main() {
  try {
    bench::startKit();
    const std::vector<std::string> documents =
        bench::cutDocuments(bench::readCorpus(), bench::kDocumentBytes);
    const double megabytes = static_cast<double>(bench::totalBytes(documents)) / (1 << 20);
    Run many, one;
    size_t manyBytes = 0, oneBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
      keepFaster(one, tokenizeOn(1, documents, oneBytes));
      keepFaster(many, tokenizeOn(kThreads, documents, manyBytes));
    }
    bench::stopKit();
    if (manyBytes != oneBytes) {
      std::fprintf(stderr, "tokenize-threads: %zu bytes of token text on %d threads, %zu on one\n",
                   manyBytes, kThreads, oneBytes);
      return 1;
    }

    std::printf("%zu documents, %.1f MB of English text, %u cores\n", documents.size(), megabytes,
                std::thread::hardware_concurrency());
    std::printf("%d threads, one shared queue: %.3f s  (%.1f MB/s, %.3f s of CPU)\n", kThreads,
                many.seconds, megabytes / many.seconds, many.cpu);
    std::printf("1 thread:                     %.3f s  (%.1f MB/s, %.3f s of CPU)\n", one.seconds,
                megabytes / one.seconds, one.cpu);
    std::printf("tokenize-threads %.2f\n", many.seconds / one.seconds);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tokenize-threads: %s\n", failure.what());
    return 1;
  }
}

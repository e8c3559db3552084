/*
 * Generates indexing and search load and keeps the books needed to check it. run() gives each
 * worker thread its own Writer, and cycle() indexes a batch, looks up its last document by key and
 * then searches for shared words. A Writer records how far its numbering went and which batches
 * were refused, from which verify() and acknowledged() work once the threads have been joined. The
 * threads share the failure list, guarded by a mutex, and the atomic request counter.
 */
#include "tests/soak/Workload.h"

#include <algorithm>
#include <thread>

#include "platform/host/ISearchBooleanQuery.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchDoc.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchIndexRequest.h"
#include "platform/host/ISearchIndexResponse.h"
#include "platform/host/ISearchQueryRequest.h"
#include "platform/host/ISearchQueryResponse.h"

namespace soak {

using namespace com::brindle::basalt::search;

namespace {

// Used both when adding a document and when querying its key, so the two must stay the same.
constexpr const char* TYPE = "soak";
constexpr const char* FIELD = "body";
constexpr const char* LANGUAGE = "en";
constexpr int LOOKUP_BATCH = 40;  // keys per query when verifying
constexpr auto THINK_TIME = std::chrono::milliseconds(20);

// Worker 3's document 10 is "w3-10"; the worker part keeps ids of different writers apart.
std::string idOf(int worker, int number) {
  return "w" + std::to_string(worker) + "-" + std::to_string(number);
}

// Text with words all documents share and one that only some share.
std::string textOf(int worker, int number) {
  // The number picks the colour by its remainder: document 7 gets index 2, "amber". The words that
  // searchShared() looks for stand outside the choice, so each text has them.
  static constexpr const char* COLOURS[] = {"grey", "black", "amber", "green", "violet"};
  return std::string("basalt columns cool slowly into ") + COLOURS[number % 5] +
         " stone near worker " + std::to_string(worker);
}

std::vector<std::string> idsIn(ISearchQueryResponse& response) {
  std::vector<std::string> ids;
  for (const auto& doc : response.GetDocSet()->GetEnumerator())
    ids.push_back(doc->GetId().ToUtf8());
  return ids;
}

}  // namespace

Workload::Workload(std::shared_ptr<ISearchService> service,
                   std::shared_ptr<ISearchConnectionFactory> factory)
    : service_(std::move(service)), factory_(std::move(factory)) {
  // Makes WORKERS + 1 writers, the last for warmUp(). The vector does not change size afterwards,
  // so the references that the threads hold stay valid.
  for (int worker = 0; worker <= WORKERS; ++worker) writers_.push_back(Writer{worker, 0, {}});
}

// The warm-up writes as the extra writer WORKERS, whose documents are verified too.
void Workload::warmUp() { cycle(writers_[WORKERS]); }

void Workload::run(std::chrono::steady_clock::time_point deadline) {
  std::vector<std::thread> threads;
  threads.reserve(WORKERS);
  for (int worker = 0; worker < WORKERS; ++worker)
    threads.emplace_back([this, worker, deadline] { work(writers_[worker], deadline); });
  // After the joins the writers can be read without a lock, as verify() and acknowledged() do.
  for (auto& thread : threads) thread.join();
}

// Workers pause between cycles as users do, so that the nodes keep up and a
// long run measures faults rather than a backlog.
void Workload::work(Writer& writer, std::chrono::steady_clock::time_point deadline) {
  // The deadline is checked between cycles only, so a cycle that has begun is finished and run()
  // may return a little after it. An exception leaving this function would end the program, hence
  // the catch blocks in the request methods.
  while (std::chrono::steady_clock::now() < deadline) {
    cycle(writer);
    std::this_thread::sleep_for(THINK_TIME);
  }
}

void Workload::cycle(Writer& writer) {
  index(writer);
  searchLast(writer);
  searchShared();
}

void Workload::index(Writer& writer) {
  const int first = writer.next;
  try {
    auto docs = service_->CreateDocSet();
    for (int number = first; number < first + BATCH; ++number)
      docs->Add(idOf(writer.worker, number), TYPE)
          ->AddTokens(FIELD, textOf(writer.worker, number), LANGUAGE);
    auto request = service_->CreateIndexRequest(factory_->GetConnection());
    // Counted before the call, so a request that then throws is counted too.
    ++requests_;
    const int stored = request->Add(docs)->GetNumDocuments();
    if (stored != BATCH)
      fail("batch " + idOf(writer.worker, first) + " stored " + std::to_string(stored) + " of " +
           std::to_string(BATCH));
  } catch (const std::exception& error) {
    // An exception does not tell whether the node stored anything, so the whole batch is left out
    // of later lookups.
    writer.refused.push_back(first);
    fail("indexing " + idOf(writer.worker, first) + ": " + error.what());
  }
  // Advances after a refusal as well, so no id is used twice. With next at 8, the batch is 8 to
  // 11, a refusal records 8, and next becomes 12.
  writer.next = first + BATCH;
}

// A document is found by its key as soon as the node acknowledged it.
void Workload::searchLast(const Writer& writer) {
  // Nothing to look up before the first batch, or when the newest one was refused; next - BATCH is
  // that batch's first number.
  if (writer.next == 0 || std::find(writer.refused.begin(), writer.refused.end(),
                                    writer.next - BATCH) != writer.refused.end())
    return;
  const std::string id = idOf(writer.worker, writer.next - 1);
  const auto missing = missingOf({id});
  // A lookup that threw has been recorded by missingOf(), which then answers an empty list, so it
  // is not reported twice here.
  if (!missing.empty()) fail("acknowledged " + id + " not found at once");
}

void Workload::searchShared() {
  try {
    auto request = service_->CreateQueryRequest(
        factory_->GetConnection(), service_->CreateFallbackQuery("basalt stone", FIELD, LANGUAGE));
    request->SetResultUpperBound(10);
    request->ShowKWICs();
    ++requests_;
    // The total is tested, not the documents returned, which the bound above limits to 10.
    if (request->Execute()->GetTotal() <= 0) fail("the shared words found nothing");
  } catch (const std::exception& error) {
    fail(std::string("searching the shared words: ") + error.what());
  }
}

// The ids of the list that a query for all their keys does not return.
std::vector<std::string> Workload::missingOf(const std::vector<std::string>& ids) {
  try {
    auto keys = service_->CreateOrQuery();
    for (const auto& id : ids) keys->AddClause(service_->CreateKeyQuery(id, TYPE, LANGUAGE));
    auto request = service_->CreateQueryRequest(factory_->GetConnection(), keys);
    // One key matches one document, so a bound as large as the list leaves room for all of them; a
    // smaller one would make stored documents look missing.
    request->SetResultUpperBound(static_cast<int>(ids.size()));
    ++requests_;
    auto response = request->Execute();
    const auto found = idsIn(*response);
    std::vector<std::string> missing;
    for (const auto& id : ids)
      if (std::find(found.begin(), found.end(), id) == found.end()) missing.push_back(id);
    return missing;
  } catch (const std::exception& error) {
    fail(std::string("looking up keys: ") + error.what());
    return {};
  }
}

// Call it after run() has returned, since it reads the writers without a lock. The warm-up writer
// is among them.
std::vector<std::string> Workload::verify() {
  std::vector<std::string> missing;
  for (const auto& writer : writers_) {
    std::vector<std::string> ids;
    for (int number = 0; number < writer.next; ++number) {
      // Rounds down to the first number of the batch, which is what refused holds: 10 / 4 * 4 is
      // 8.
      if (std::find(writer.refused.begin(), writer.refused.end(), number / BATCH * BATCH) !=
          writer.refused.end())
        continue;
      ids.push_back(idOf(writer.worker, number));
      if (ids.size() == LOOKUP_BATCH || number + 1 == writer.next) {
        for (auto& id : missingOf(ids)) missing.push_back(std::move(id));
        ids.clear();
      }
    }
  }
  return missing;
}

long Workload::acknowledged() const {
  // A refused entry stands for a whole batch: with next at 12 and one refusal, 12 - 4 gives 8.
  long count = 0;
  for (const auto& writer : writers_)
    count += writer.next - static_cast<long>(writer.refused.size()) * BATCH;
  return count;
}

std::vector<std::string> Workload::failures() const {
  // Returns a copy made under the lock, so the caller can walk it while workers still add
  // failures.
  std::lock_guard<std::mutex> hold(failuresLock_);
  return failures_;
}

void Workload::fail(const std::string& what) {
  std::lock_guard<std::mutex> hold(failuresLock_);
  failures_.push_back(what);
}

}  // namespace soak

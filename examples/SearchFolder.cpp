// search-folder: indexes every file of a folder and prints the best hits of a
// query, with a highlighted excerpt of each. It shows the search client's
// whole road through the framework's interfaces alone:
//
//   SearchService::Init -> a connection factory -> a connection
//   -> documents in a doc set -> an index request -> a query request
//   -> the response's doc set and keyword-in-context passages.
//
//   search-folder [--node HOST:PORT]... [--lang CODE] FOLDER QUERY
//
// Without --node it runs a search node of its own for the length of the run.
// Hits go to standard output; progress, skipped files and errors to standard
// error. The exit code is 0 unless the run itself failed.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "examples/FolderOptions.h"
#include "examples/LocalNode.h"
#include "platform/host/DelveConvertException.h"
#include "platform/host/DelveException.h"
#include "platform/host/ISearchContextWindow.h"
#include "platform/host/ISearchKWIC.h"
#include "platform/host/ISearchKWICSet.h"
#include "proxies/SearchService.h"

namespace fs = std::filesystem;
using namespace com::brindle::basalt::search;
using com::brindle::basalt::exceptions::DelveConvertException;
using com::brindle::basalt::exceptions::DelveIOException;
using com::brindle::basalt::impl::search::SearchService;

namespace {

constexpr const char* FIELD = "body";         // every file becomes this field
constexpr const char* TYPE = "file";          // the type of every document
constexpr const char* QUERY_LANGUAGE = "en";  // without --lang
constexpr int HITS = 20;
constexpr int BATCH = 100;  // documents per index request
constexpr int SEARCHABLE_WAIT_SECONDS = 30;

// The programs and resources of the build sit beside this program:
// bin/search-folder, bin/search-node, bin/doc2text, share/linguistics.
fs::path binFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string randomText(int length, const std::string& alphabet) {
  std::random_device seed;
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (int i = 0; i < length; ++i) text += alphabet[pick(seed)];
  return text;
}

// A node of our own greets with a word and takes a key that we make up; both
// reach it, and the client, through the environment.
void inventHandshake() {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  setenv("BRSEARCH_ACK_WORD", randomText(6, letters).c_str(), 1);
  setenv("BRSEARCH_REQUEST_KEY",
         randomText(8, letters + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").c_str(), 1);
}

// Init before anything else; ShutDown when the run is over.
struct ServiceRun {
  ServiceRun() {
    const fs::path bin = binFolder();
    SearchService::Init((bin.parent_path() / "share" / "linguistics").string(),
                        (bin / "doc2text").string(), false, "search-folder", true);
  }
  ~ServiceRun() {
    try {
      SearchService::ShutDown();
    } catch (const std::exception& error) {
      std::cerr << "search-folder: " << error.what() << "\n";
    }
  }
  ServiceRun(const ServiceRun&) = delete;
  ServiceRun& operator=(const ServiceRun&) = delete;
};

// One node: its single-host factory. Several: the failover factory, which
// moves a connection on to another node when one fails.
std::shared_ptr<ISearchConnection> connect(
    ISearchService& service, const std::vector<examples::FolderOptions::Node>& nodes) {
  std::shared_ptr<ISearchConnectionFactory> factory;
  if (nodes.size() == 1) {
    factory = service.GetSingleHostConFactory(nodes[0].host, nodes[0].port);
  } else {
    auto failover = service.GetClusterFailoverConFactory();
    for (const auto& node : nodes) failover->AddServer(node.host, node.port);
    factory = failover;
  }
  auto connection = factory->GetConnection();
  try {
    service.CreatePingRequest(connection)->Execute();
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("cannot reach the search node: ") + error.what());
  }
  return connection;
}

std::vector<fs::path> filesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                        error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    std::error_code typeError;
    if (walk->is_regular_file(typeError)) files.push_back(walk->path());
  }
  if (error)
    std::cerr << "search-folder: stopped listing " << folder << ": " << error.message() << "\n";
  std::sort(files.begin(), files.end());
  return files;
}

// Why a document failed conversion: its line of the exception's message.
std::string reasonFor(const std::string& id, const std::string& message) {
  const std::string mark = " [doc id: " + id + "]";
  const auto at = message.find(mark);
  if (at == std::string::npos) return "cannot be converted";
  const auto start = message.rfind('\n', at);
  return message.substr(start == std::string::npos ? 0 : start + 1,
                        at - (start == std::string::npos ? 0 : start + 1));
}

// Sends one batch of files; the text of each is extracted on the way. A file
// that cannot be read or converted is named and left out; the rest goes in.
// Answers the number of documents indexed.
int indexBatch(ISearchService& service, const std::shared_ptr<ISearchConnection>& connection,
               const fs::path& folder, const std::vector<fs::path>& files,
               const std::string& language) {
  auto docSet = service.CreateDocSet();
  for (const auto& file : files) {
    const std::string id = file.lexically_relative(folder).generic_string();
    try {
      auto doc = docSet->Add(id, TYPE);
      if (language.empty()) {
        doc->AddExternalTokens(FIELD, file.string());
      } else {
        doc->AddExternalTokens(FIELD, file.string(), language);
      }
    } catch (const std::exception& error) {
      std::cerr << "skipped " << id << ": " << error.what() << "\n";
      docSet->Remove(id, TYPE);
    }
  }
  const int size = docSet->Size();
  if (size == 0) return 0;
  auto request = service.CreateIndexRequest(connection);
  request->SetTimeToWaitUntilCompleted(SEARCHABLE_WAIT_SECONDS);
  try {
    request->Add(docSet);
    return size;
  } catch (const DelveConvertException& error) {
    // The request went through with the documents that could be converted.
    int failed = 0;
    for (const auto& doc : error.GetFailedDocs()) {
      if (!doc) continue;
      const std::string id = doc->GetId().ToUtf8();
      std::cerr << "skipped " << id << ": " << reasonFor(id, error.what()) << "\n";
      ++failed;
    }
    return size - failed;
  } catch (const DelveIOException& error) {
    // A file that cannot be read stops the whole request: send the batch
    // again one file at a time, so that only that file is left out.
    if (files.size() == 1) {
      std::cerr << "skipped " << files[0].lexically_relative(folder).generic_string() << ": "
                << error.what() << "\n";
      return 0;
    }
    int indexed = 0;
    for (const auto& file : files)
      indexed += indexBatch(service, connection, folder, {file}, language);
    return indexed;
  }
}

void indexFolder(ISearchService& service, const std::shared_ptr<ISearchConnection>& connection,
                 const fs::path& folder, const std::string& language) {
  const auto files = filesUnder(folder);
  std::cerr << "indexing " << files.size() << " files of " << folder.string() << "\n";
  int indexed = 0;
  for (std::size_t first = 0; first < files.size(); first += BATCH) {
    const auto last = std::min(files.size(), first + BATCH);
    indexed +=
        indexBatch(service, connection, folder,
                   std::vector<fs::path>(files.begin() + first, files.begin() + last), language);
  }
  std::cerr << "indexed " << indexed << " documents\n";
}

// The first passage of a document, with the matching words marked.
std::string excerptOf(ISearchQueryResponse& response, const std::shared_ptr<ISearchDoc>& doc) {
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  for (const auto& kwic : response.GetKWICSet(doc)->GetKWICs()) {
    kwic->SetHighlightTags(terminal ? "\x1b[1m" : "[", terminal ? "\x1b[0m" : "]");
    return kwic->GetContextWindow()->GetContextString().ToUtf8();
  }
  return "";
}

void search(ISearchService& service, const std::shared_ptr<ISearchConnection>& connection,
            const std::shared_ptr<ISearchQuery>& query) {
  auto request = service.CreateQueryRequest(connection, query);
  request->SetResultUpperBound(HITS);
  request->ShowKWICs();
  auto response = request->Execute();
  std::cerr << response->GetTotal() << " matching documents\n";
  auto hits = response->GetDocSet();
  for (const auto& doc : hits->GetEnumerator()) {
    std::cout << doc->GetId().ToUtf8() << "  (score " << hits->GetScore(doc->GetId(), TYPE)
              << ")\n    " << excerptOf(*response, doc) << "\n";
  }
}

int run(const examples::FolderOptions& options) {
  if (!fs::is_directory(options.folder)) {
    std::cerr << "search-folder: no such folder: " << options.folder << "\n";
    return 1;
  }
  auto nodes = options.nodes;
  if (nodes.empty()) inventHandshake();
  ServiceRun serviceRun;
  auto service = SearchService::GetInstance();

  // The query is built first: an unknown language stops the run here.
  const std::string language = options.language.empty() ? QUERY_LANGUAGE : options.language;
  std::shared_ptr<ISearchQuery> query;
  try {
    query = service->CreateFallbackQuery(options.query, FIELD, language);
  } catch (const std::exception& error) {
    std::cerr << "search-folder: cannot use language \"" << language << "\": " << error.what()
              << "\n";
    return 1;
  }

  std::optional<examples::LocalNode> ownNode;
  if (nodes.empty()) {
    ownNode.emplace((binFolder() / "search-node").string());
    nodes.push_back({"127.0.0.1", ownNode->port()});
    std::cerr << "started a search node on 127.0.0.1:" << ownNode->port() << "\n";
  }
  auto connection = connect(*service, nodes);
  indexFolder(*service, connection, options.folder, options.language);
  search(*service, connection, query);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  examples::FolderOptions options;
  try {
    options = examples::FolderOptions::parse(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "search-folder: " << error.what() << "\n"
              << examples::FolderOptions::usage() << "\n";
    return 2;
  }
  try {
    return run(options);
  } catch (const std::exception& error) {
    std::cerr << "search-folder: " << error.what() << "\n";
    return 1;
  }
}

/*
 * Takes the client library through a whole session against a running node: start-up, storing and
 * querying documents, administration, a file exchange, host lookups and shutdown. Each check
 * reports a mismatch on standard error and returns false, and guest_run turns the outcome into 0
 * or 1. Standard exceptions are caught there, so they do not reach the caller. The service is used
 * only between Init and ShutDown, and the connections are local to functions that return before
 * ShutDown.
 */
#include "GuestRun.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/DelveException.h"
#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchConnectionFactory.h"
#include "platform/host/ISearchDoc.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchIndexRequest.h"
#include "platform/host/ISearchIndexResponse.h"
#include "platform/host/ISearchQueryRequest.h"
#include "platform/host/ISearchQueryResponse.h"
#include "proxies/PQXAdminRequest.h"
#include "proxies/PQXInetAddress.h"
#include "proxies/PQXInternalFactory.h"
#include "proxies/PQXInternalQuery.h"
#include "proxies/PQXMaintenanceRequests.h"
#include "proxies/PQXQxxSender.h"
#include "proxies/PQXUnknownHostException.h"
#include "proxies/SearchService.h"

namespace {

using namespace com::brindle::basalt::search;
using namespace com::brindle::basalt::impl::search;
using namespace com::brindle::basalt::impl::search::searchinternal;
using com::brindle::basalt::exceptions::DelveRequestException;
using Connection = std::shared_ptr<ISearchConnection>;
using Ids = std::vector<std::string>;

// Its first label is longer than a DNS name allows, so the lookup fails
// before any name server could be asked.
constexpr const char* UNRESOLVABLE_HOST =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.invalid";

Ids idsFound(ISearchService& service, const Connection& connection,
             const std::shared_ptr<ISearchQuery>& query) {
  auto request = service.CreateQueryRequest(connection, query);
  request->SetResultUpperBound(10);
  Ids ids;
  for (const auto& doc : request->Execute()->GetDocSet()->GetEnumerator())
    ids.push_back(doc->GetId().ToUtf8());
  // Sorting makes the comparison independent of the order of the hits, so the expected lists must
  // be in ascending order too.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Reports and returns instead of stopping, so one run can show several mismatches.
bool expect(const char* what, const Ids& found, const Ids& wanted) {
  if (found == wanted) return true;
  std::cerr << "guest: " << what << " found";
  for (const auto& id : found) std::cerr << " " << id;
  std::cerr << " instead of";
  for (const auto& id : wanted) std::cerr << " " << id;
  std::cerr << "\n";
  return false;
}

// Both documents contain "basalt", but only the weight 2.5 lies between 2.25 and 2.75; 7.25 does
// not. All these numbers have fractions, so a decimal comma from the locale would matter, and
// binary floating point holds them exactly.
bool visit(const char* host, int port) {
  auto service = SearchService::GetInstance();
  auto connection = service->GetSingleHostConFactory(host, port)->GetConnection();
  auto docs = service->CreateDocSet();
  auto granite = docs->Add("guest-granite", "rock");
  granite->AddTokens("body", "granite cools slowly under basalt", "en");
  granite->SetFloatNumericField("weight", 2.5f);
  auto sand = docs->Add("guest-sand", "rock");
  sand->AddTokens("body", "basalt weathers into black sand", "en");
  sand->SetFloatNumericField("weight", 7.25f);
  auto request = service->CreateIndexRequest(connection);
  // The queries follow at once, so the request is told to wait for its completion first.
  request->SetTimeToWaitUntilCompleted(30);
  const int stored = request->Add(docs)->GetNumDocuments();
  if (stored != 2) {
    std::cerr << "guest: " << stored << " of 2 documents stored\n";
    return false;
  }
  // Each result is stored before they are combined, so a mismatch in one query does not keep the
  // others from running.
  const bool byWord = expect(
      "basalt", idsFound(*service, connection, service->CreateTermQuery("body", "basalt", "en")),
      {"guest-granite", "guest-sand"});
  const bool byRange =
      expect("weight 2.25 to 2.75",
             idsFound(*service, connection,
                      service->CreateRangeQuery("weight", 2.25f, false, 2.75f, false)),
             {"guest-granite"});
  // A query text that the host prepared itself, here the term query's own.
  const auto prepared = std::make_shared<PQXInternalQuery>(
      service->CreateTermQuery("body", "basalt", "en")->GetQueryString());
  const bool byText = expect("the prepared query", idsFound(*service, connection, prepared),
                             {"guest-granite", "guest-sand"});
  return byWord && byRange && byText;
}

// Always returns false, so a caller can report and leave in one statement, or write "condition ||
// fails(...)", which prints only when the condition does not hold.
bool fails(const std::string& what) {
  std::cerr << "guest: " << what << "\n";
  return false;
}

// The node purges; this node has no soft reset and says so.
bool administer(const Connection& connection) {
  // The purge has to succeed, while the soft reset has to be refused with a message that names it.
  // A request error with other text counts as a failure, and an exception of another type goes up
  // to guest_run.
  if (!PQXPurgeRequest(connection).Execute()->WasSuccessful()) return fails("the purge failed");
  try {
    PQXSoftResetRequest(connection).Execute();
    return fails("the soft reset was not refused");
  } catch (const DelveRequestException& error) {
    if (std::string(error.what()).find("soft reset") == std::string::npos)
      return fails(std::string("the soft reset failed otherwise: ") + error.what());
  }
  // No result is looked at here; the ping fails the visit only by throwing.
  PQXAdminRequest(connection).Execute("ping");
  const auto id = PQXInternalFactory::createTransactionID(3, 1, 500)->ToString().ToUtf8();
  return id == "3_1_500" || fails("the transaction id reads " + id);
}

// Reads the bytes unchanged, with blanks and NULs. A file that cannot be opened gives an empty
// string, which differs from the content expected below.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file put to the node's file exchange comes back with the same bytes.
bool exchangeFiles(const std::filesystem::path& folder, const Connection& exchange) {
  constexpr char content[] = "basalt\0granite\r\nsand\n";  // a NUL and a CR on the way
  // The length is given because a string built from the pointer alone would end at the NUL after
  // "basalt". sizeof also counts the terminator, so one is taken off, which leaves 21 bytes.
  const std::string bytes(content, sizeof content - 1);
  const auto sent = folder / "sent.bin";
  const auto fetched = folder / "fetched.bin";
  // The stream is a temporary and closes at the end of this statement, so the file is complete on
  // disk before PutFile reads it.
  std::ofstream(sent, std::ios::binary) << bytes;
  PQXQxxSender sender(exchange);
  if (sender.PutFile(sent.string(), "guest/stone.bin") != 0) return fails("the file was not put");
  if (sender.GetFile("guest/stone.bin", fetched.string()) != 0)
    return fails("the file did not come back");
  return contentOf(fetched) == bytes || fails("the file came back changed");
}

bool exchangeFiles(const Connection& exchange) {
  // mkdtemp writes the final name over the six X, so this must be an array that can be changed,
  // not a pointer to a literal.
  char name[] = "/tmp/guest-XXXXXX";
  if (mkdtemp(name) == nullptr) return fails("no temporary folder");
  const bool passed = exchangeFiles(name, exchange);
  std::filesystem::remove_all(name);
  return passed;
}

bool lookUpHosts() {
  const auto loopback = PQXInetAddress::getByName("127.0.0.1");
  if (!loopback || loopback->getHostAddress().ToUtf8() != "127.0.0.1")
    return fails("127.0.0.1 did not resolve to itself");
  try {
    // Only an exception leads past the next line. One of another type is not caught here and fails
    // the visit in guest_run.
    PQXInetAddress::getByName(UNRESOLVABLE_HOST);
    return fails("an unresolvable name resolved");
  } catch (const PQXUnknownHostException&) {
    return true;
  }
}

bool visitAll(const char* host, int port, int exchangePort) {
  auto service = SearchService::GetInstance();
  auto connection = service->GetSingleHostConFactory(host, port)->GetConnection();
  auto exchange = service->GetSingleHostConFactory(host, exchangePort)->GetConnection();
  // visit stores and queries its documents before administer purges the node. These three steps
  // run whatever the others return, but the host lookup is skipped once one has failed.
  const bool searched = visit(host, port);
  const bool administered = administer(connection);
  const bool exchanged = exchangeFiles(exchange);
  return searched && administered && exchanged && lookUpHosts();
}

}  // namespace

int guest_run(const char* host, int port, int exchangePort) {
  bool passed = false;
  try {
    // When Init throws, the function returns at once and ShutDown is not called.
    SearchService::Init(GUEST_LINGUISTICS_DIR, GUEST_DOC2TEXT, false, "guest", true);
  } catch (const std::exception& error) {
    std::cerr << "guest: Init failed: " << error.what() << "\n";
    return 1;
  }
  try {
    // An exception leaves passed at false, and control still reaches the shutdown below.
    passed = visitAll(host, port, exchangePort);
  } catch (const std::exception& error) {
    std::cerr << "guest: " << error.what() << "\n";
  }
  try {
    // Runs after a failed visit too, because guest-loader unloads this module as soon as guest_run
    // returns. A failing shutdown turns a passed visit into a failure.
    SearchService::ShutDown();
  } catch (const std::exception& error) {
    std::cerr << "guest: ShutDown failed: " << error.what() << "\n";
    passed = false;
  }
  return passed ? 0 : 1;
}

#include "GuestRun.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/ISearchConnection.h"
#include "platform/host/ISearchConnectionFactory.h"
#include "platform/host/ISearchDoc.h"
#include "platform/host/ISearchDocSet.h"
#include "platform/host/ISearchIndexRequest.h"
#include "platform/host/ISearchIndexResponse.h"
#include "platform/host/ISearchQueryRequest.h"
#include "platform/host/ISearchQueryResponse.h"
#include "proxies/SearchService.h"

namespace {

using namespace com::brindle::basalt::search;
using com::brindle::basalt::impl::search::SearchService;
using Ids = std::vector<std::string>;

Ids idsFound(ISearchService& service, const std::shared_ptr<ISearchConnection>& connection,
             const std::shared_ptr<ISearchQuery>& query) {
  auto request = service.CreateQueryRequest(connection, query);
  request->SetResultUpperBound(10);
  Ids ids;
  for (const auto& doc : request->Execute()->GetDocSet()->GetEnumerator())
    ids.push_back(doc->GetId().ToUtf8());
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool expect(const char* what, const Ids& found, const Ids& wanted) {
  if (found == wanted) return true;
  std::cerr << "guest: " << what << " found";
  for (const auto& id : found) std::cerr << " " << id;
  std::cerr << " instead of";
  for (const auto& id : wanted) std::cerr << " " << id;
  std::cerr << "\n";
  return false;
}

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
  request->SetTimeToWaitUntilCompleted(30);
  const int stored = request->Add(docs)->GetNumDocuments();
  if (stored != 2) {
    std::cerr << "guest: " << stored << " of 2 documents stored\n";
    return false;
  }
  const bool byWord = expect(
      "basalt", idsFound(*service, connection, service->CreateTermQuery("body", "basalt", "en")),
      {"guest-granite", "guest-sand"});
  const bool byRange =
      expect("weight 2.25 to 2.75",
             idsFound(*service, connection,
                      service->CreateRangeQuery("weight", 2.25f, false, 2.75f, false)),
             {"guest-granite"});
  return byWord && byRange;
}

}  // namespace

int guest_run(const char* host, int port) {
  bool passed = false;
  try {
    SearchService::Init(GUEST_LINGUISTICS_DIR, GUEST_DOC2TEXT, false, "guest", true);
  } catch (const std::exception& error) {
    std::cerr << "guest: Init failed: " << error.what() << "\n";
    return 1;
  }
  try {
    passed = visit(host, port);
  } catch (const std::exception& error) {
    std::cerr << "guest: " << error.what() << "\n";
  }
  try {
    SearchService::ShutDown();
  } catch (const std::exception& error) {
    std::cerr << "guest: ShutDown failed: " << error.what() << "\n";
    passed = false;
  }
  return passed ? 0 : 1;
}

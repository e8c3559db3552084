/*
 * Indexes one short note into the node on port 7777 of this machine, searches for it and prints
 * each hit with its excerpts. Init comes before the service object is fetched, and that object
 * then makes the connection, the document set and both requests. The note is added before the
 * query runs, so the search can find it, and ShutDown ends the program.
 */
#include <iostream>

#include "platform/host/ISearchContextWindow.h"
#include "platform/host/ISearchKWIC.h"
#include "platform/host/ISearchKWICSet.h"
#include "proxies/SearchService.h"

using namespace com::brindle::basalt::search;
using com::brindle::basalt::impl::search::SearchService;

int main() {
  // The linguistic resources, the text-extraction program, framework logging
  // off, the logging library's application name, local machine only.
  SearchService::Init("build/release/share/linguistics", "build/release/bin/doc2text", false,
                      "hello-search", true);
  auto service = SearchService::GetInstance();
  auto connection = service->GetSingleHostConFactory("127.0.0.1", 7777)->GetConnection();

  auto docs = service->CreateDocSet();
  auto doc = docs->Add("notes/1", "note");
  doc->AddTokens("body", "Basalt is a dark volcanic stone.", "en");
  auto index = service->CreateIndexRequest(connection);
  index->SetTimeToWaitUntilCompleted(10);  // until the change is searchable
  std::cout << index->Add(docs)->GetNumDocuments() << " indexed\n";

  auto query = service->CreateSearchBoxQuery("volcanic stones", "body", "en");
  auto request = service->CreateQueryRequest(connection, query);
  request->SetResultUpperBound(10);
  // Asked for before Execute, because the loop below takes the excerpts from the response.
  request->ShowKWICs();
  auto response = request->Execute();
  auto hits = response->GetDocSet();
  for (const auto& hit : hits->GetEnumerator()) {
    // The score is looked up by the hit's id together with "note", the same name that was passed
    // to Add.
    std::cout << hit->GetId().ToUtf8() << " " << hits->GetScore(hit->GetId(), "note") << "\n";
    for (const auto& kwic : response->GetKWICSet(hit)->GetKWICs()) {
      kwic->SetHighlightTags("[", "]");
      std::cout << "  " << kwic->GetContextWindow()->GetContextString().ToUtf8() << "\n";
    }
  }
  SearchService::ShutDown();
}

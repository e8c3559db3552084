/*
 * Serves the results of one query from a native response, wrapping native parts in view proxies
 * that carry the response's lifeline. Reads go through Guarded(), or through DocSet() for the
 * document set, and both start at peer_. The document set, KWIC sets, analysis groups and spelling
 * corrections are cached on first use, while counts, flags and enumerators are fetched from the
 * native response on each call. Free() drops cached views before it frees the peer.
 */
#include "proxies/PQXQueryResponse.h"

#include "platform/host/XPEnumerator.h"
#include "proxies/PQXAnalysisGroup.h"
#include "proxies/PQXArguments.h"
#include "proxies/PQXDoc.h"
#include "proxies/PQXDocSet.h"
#include "proxies/PQXDocSetIterator.h"
#include "proxies/PQXGroupingAnalysis.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXKWICSet.h"
#include "proxies/PQXMappingDocSet.h"
#include "proxies/PQXSpellingCorrection.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

using String = basalt::search::String;

PQXQueryResponse::PQXQueryResponse(std::unique_ptr<IQXQueryResponse> response)
    : peer_(PQXPeer<IQXQueryResponse>::Own(std::move(response))) {}

PQXQueryResponse::~PQXQueryResponse() = default;

// The deduced return type means this definition has to stay above its callers. Plain `auto` also
// returns by value, so callers of the list getters get their own vector, though its elements are
// the shared proxies.
template <class Read>
auto PQXQueryResponse::Guarded(Read read) {
  return PQXGuarded([&] { return read(*peer_.Get()); });
}

// Called by the other methods from inside a guarded block, since it does no translation of its
// own. The dynamic_cast picks the proxy: a native set that is an IQXMappingDocSet gets a
// PQXMappingDocSet, any other a plain PQXDocSet.
std::shared_ptr<PQXDocSet> PQXQueryResponse::DocSet() {
  if (docset_) return docset_;
  IQXDocSet* set = peer_->getDocSet();
  if (auto* mappings = dynamic_cast<IQXMappingDocSet*>(set)) {
    docset_ = std::make_shared<PQXMappingDocSet>(mappings, peer_.Lifeline());
  } else {
    docset_ = std::make_shared<PQXDocSet>(set, peer_.Lifeline());
  }
  return docset_;
}

std::shared_ptr<basalt::search::ISearchDocSet> PQXQueryResponse::GetDocSet() {
  return PQXGuarded([&] { return std::shared_ptr<basalt::search::ISearchDocSet>(DocSet()); });
}

std::shared_ptr<basalt::search::ISearchKWICSet> PQXQueryResponse::GetKWICSet(const Doc& doc) {
  return Guarded(
      [&](IQXQueryResponse& response) -> std::shared_ptr<basalt::search::ISearchKWICSet> {
        // The document is checked even when its KWIC set is already cached, so a null or disposed
        // one fails here and adds no map entry.
        auto nativeDoc = PQXArgumentAs<PQXDoc>(doc)->Peer().Get();
        // operator[] inserts an empty entry first. If the native call below throws, that entry
        // stays null and the next call for the key simply tries again. Two document proxies with
        // equal keys share one KWIC set.
        auto& cached = kwicMap_[nativeDoc->getKey()];
        if (!cached) {
          cached = std::make_shared<PQXKWICSet>(&response.getKWICSet(*nativeDoc), peer_.Lifeline());
        }
        return cached;
      });
}

std::vector<PQXQueryResponse::Group> PQXQueryResponse::GetAnalysisResults(
    const Analysis& analysis) {
  return Guarded([&](IQXQueryResponse& response) {
    // The lookup compares object addresses, so two separate analysis objects with the same
    // settings get separate entries. A hit returns before the analysis peer is looked at; a null
    // analysis misses and then fails in PQXArgumentAs.
    if (auto cached = analysisMap_.find(analysis); cached != analysisMap_.end()) {
      return cached->second;
    }
    auto native = PQXArgumentAs<PQXGroupingAnalysis>(analysis)->Peer().Get();
    std::vector<Group> groups;
    for (const auto& group : response.getAnalysisResults(*native)) {
      groups.push_back(std::make_shared<PQXAnalysisGroup>(group.get(), peer_.Lifeline()));
    }
    // Stored only once the list is complete, so a failure in the loop caches nothing. The key
    // holds a reference to the analysis, which keeps its address from being reused by another
    // object while the entry exists.
    analysisMap_.emplace(analysis, groups);
    return groups;
  });
}

std::vector<std::shared_ptr<basalt::search::ISearchSpellingCorrection>>
PQXQueryResponse::GetSpellingCorrections() {
  return Guarded([&](IQXQueryResponse& response) {
    // An engaged optional with an empty vector means the native response was asked and had no
    // corrections, so it is not asked again.
    if (!corrections_) {
      corrections_.emplace();
      for (const auto& correction : response.getSpellingCorrections()) {
        corrections_->push_back(
            std::make_shared<PQXSpellingCorrection>(correction.get(), peer_.Lifeline()));
      }
    }
    return *corrections_;
  });
}

PQXQueryResponse::Docs PQXQueryResponse::GetPrintedDocsInGroup(const Group& analysisGroup) {
  return Guarded([&](IQXQueryResponse& response) -> Docs {
    auto group = PQXArgumentAs<PQXAnalysisGroup>(analysisGroup)->Peer().Get();
    auto iterator =
        std::make_shared<PQXDocSetIterator>(response.getPrintedDocsInGroup(*group), DocSet());
    return std::make_shared<bedrock::util::XPEnumerator<Doc>>(std::move(iterator));
  });
}

PQXQueryResponse::Docs PQXQueryResponse::GetPrintedDocsNotInAnyGroup() {
  return Guarded([&](IQXQueryResponse& response) -> Docs {
    auto iterator =
        std::make_shared<PQXDocSetIterator>(response.getPrintedDocsNotInAnyGroup(), DocSet());
    return std::make_shared<bedrock::util::XPEnumerator<Doc>>(std::move(iterator));
  });
}

int PQXQueryResponse::GetNumPrintedDocsInGroup(const Group& analysisGroup) {
  return Guarded([&](IQXQueryResponse& response) {
    // The group's peer handle is a temporary that lasts until the native call has returned.
    return response.getNumPrintedDocsInGroup(
        *PQXArgumentAs<PQXAnalysisGroup>(analysisGroup)->Peer().Get());
  });
}

int PQXQueryResponse::GetNumPrintedDocsNotInAnyGroup() {
  return Guarded(
      [](IQXQueryResponse& response) { return response.getNumPrintedDocsNotInAnyGroup(); });
}

String PQXQueryResponse::GetNumUncategorizedForAnalysis(const Analysis& analysis) {
  return Guarded([&](IQXQueryResponse& response) {
    // The native count is a string and is handed on as text, not parsed into a number.
    return QXStringToString(response.getNumUncategorizedForAnalysis(
        *PQXArgumentAs<PQXGroupingAnalysis>(analysis)->Peer().Get()));
  });
}

bool PQXQueryResponse::AnalysisIsPartial(const Analysis& analysis) {
  return Guarded([&](IQXQueryResponse& response) {
    return response.analysisIsPartial(*PQXArgumentAs<PQXGroupingAnalysis>(analysis)->Peer().Get());
  });
}

int PQXQueryResponse::GetTotal() {
  return Guarded([](IQXQueryResponse& response) { return response.getTotal(); });
}
int PQXQueryResponse::GetMatches() {
  return Guarded([](IQXQueryResponse& response) { return response.getMatches(); });
}
int PQXQueryResponse::GetFirst() {
  return Guarded([](IQXQueryResponse& response) { return response.getFirst(); });
}
int PQXQueryResponse::GetLast() {
  return Guarded([](IQXQueryResponse& response) { return response.getLast(); });
}
bool PQXQueryResponse::QueryTimedOut() {
  return Guarded([](IQXQueryResponse& response) { return response.queryTimedOut(); });
}
bool PQXQueryResponse::MaxExpansionsExceeded() {
  return Guarded([](IQXQueryResponse& response) { return response.maxExpansionsExceeded(); });
}
bool PQXQueryResponse::QueryIsPartial() {
  return Guarded([](IQXQueryResponse& response) { return response.queryIsPartial(); });
}
float PQXQueryResponse::GetDuration() {
  return Guarded([](IQXQueryResponse& response) { return response.getDuration(); });
}
String PQXQueryResponse::GetClient() {
  return Guarded([](IQXQueryResponse& response) { return QXStringToString(response.getClient()); });
}
int PQXQueryResponse::GetSteps() {
  return Guarded([](IQXQueryResponse& response) { return response.getSteps(); });
}

// Every view depends on the response's lifeline and dies with it, so letting
// go of them is enough; disposing them here would change the caches of a
// view that another thread is reading through at this moment.
void PQXQueryResponse::FreeChildren() {
  kwicMap_.clear();
  analysisMap_.clear();
  // DocSet() returns a cached set without touching peer_, so without this reset GetDocSet() would
  // still succeed after disposal.
  docset_.reset();
}

// Views that callers still hold are cut off by peer_.Free(), not by clearing the caches.
void PQXQueryResponse::Free() {
  FreeChildren();
  peer_.Free();
}

}  // namespace com::brindle::basalt::impl::search

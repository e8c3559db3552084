/*
 * Rebuilds a native conversion failure as a framework exception, matching the failed positions
 * against a walk of the doc set.
 */
#include "proxies/PQXConvertException.h"

#include <algorithm>

#include "proxies/PQXIndexResponse.h"

namespace com::brindle::basalt::impl::search {

namespace {

std::shared_ptr<basalt::search::ISearchIndexResponse> responseOf(
    EQXIndexRequestConvertException& error) {
  // Ownership of the response moves into the proxy, so the native error no longer has to outlive
  // the exception.
  auto response = error.getIndexResponse();
  return std::make_shared<PQXIndexResponse>(std::unique_ptr<IQXIndexResponse>(response.release()));
}

}  // namespace

PQXConvertException::PQXConvertException(
    const std::shared_ptr<basalt::search::ISearchDocSet>& docset,
    EQXIndexRequestConvertException& error)
    : DelveConvertException(error.what(), extractFailedDocs(docset, error.getFailedDocs()),
                            responseOf(error)) {}

std::vector<std::shared_ptr<basalt::search::ISearchDoc>> PQXConvertException::extractFailedDocs(
    const std::shared_ptr<basalt::search::ISearchDocSet>& docset,
    const std::vector<std::uint32_t>& failed) {
  // Sized up front, so unmatched slots stay null: failed {2, 0} gives documents 0 and 2, while {1,
  // 1} gives document 1 and then null.
  std::vector<std::shared_ptr<basalt::search::ISearchDoc>> docs(failed.size());
  std::size_t next = 0;
  std::uint32_t position = 0;
  auto documents = docset->GetEnumerator();
  while (next < docs.size() && documents->MoveNext()) {
    if (std::find(failed.begin(), failed.end(), position) != failed.end()) {
      docs[next++] = documents->GetCurrent();
    }
    // Counts every document, failed or not, to stay in step with the walk.
    ++position;
  }
  return docs;
}

}  // namespace com::brindle::basalt::impl::search

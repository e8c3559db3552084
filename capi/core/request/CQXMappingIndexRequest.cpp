#include "capi/core/request/CQXMappingIndexRequest.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/request/CQXAdminExchange.h"
#include "capi/core/request/CQXDocSetWriter.h"

// Entries that fail conversion are reported, as an index request reports its
// documents: a define that dropped some of them must not look like success.
std::unique_ptr<IQXIndexResponse> CQXMappingIndexRequest::define(IQXMappingDocSet& docSet) {
  CQXDocSetWriter writer(docSet, "DEFINE");
  auto response = std::make_unique<CQXIndexResponse>();
  CQXIndexResponseParser parser(*response);
  sendRequest(*connection, writer, parser);
  const int seconds = waitSeconds >= 0 ? waitSeconds : apiGlobals.getSearchableTimeout();
  response->isSearchable(*connection, seconds);
  if (!writer.getFailedDocs().empty()) {
    throw EQXIndexRequestConvertException(writer.getConversionMessage(), writer.getFailedDocs(),
                                          response.release());
  }
  return response;
}

std::unique_ptr<IQXIndexResponse> CQXMappingIndexRequest::deleteMappings(IQXMappingDocSet& docSet) {
  for (auto entries = docSet.getIterator(); entries->hasNext();) {
    entries->next().addTokens("delete", "true");
  }
  return define(docSet);
}

/*
 * Asks for the "parameter" mappings of the input and returns the first one as a parameter
 * document, or null when there is none.
 */
#include "capi/core/ParameterDocSource.h"

#include "capi/core/CQXParameterDoc.h"
#include "capi/core/request/CQXMappingQueryRequest.h"

std::unique_ptr<CQXParameterDoc> fetchParameterDoc(const BRSearchUtil::String& input,
                                                   IQXConnection& connection) {
  CQXMappingQueryRequest request(&connection);
  std::unique_ptr<IQXQueryResponse> response = request.listMappings("parameter", input, "");
  auto entries = response->getDocSet()->getIterator();
  if (!entries->hasNext()) return nullptr;
  // Casting to a reference throws std::bad_cast for another document type instead of giving null.
  auto& first = dynamic_cast<CQXDoc&>(entries->next());
  return std::make_unique<CQXParameterDoc>(std::move(first));
}

// The one place where the query classes look at a document: a key query
// built from a document reads its id and type.
#include "capi/core/IQXDoc.h"
#include "capi/query/CQXKeyQuery.h"

CQXKeyQuery::CQXKeyQuery(const IQXDoc& doc, CQXTokenizerConfig::Language language)
    : CQXBaseQuery(language) {
  setKey(doc.getId(), doc.getType());
}

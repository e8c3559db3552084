#pragma once

#include <string>
#include <vector>

#include "platform/node/StoredDoc.h"

namespace node {

// Reads the doc-set XML of an index or mapping command into documents.
// Throws NodeError for XML that is not well formed or not a doc set (an
// element in the wrong place, a doc without key, a field without name);
// nothing is read partly, so a refused doc set changes nothing.
std::vector<StoredDoc> readDocSet(const std::string& xml);

}  // namespace node

#pragma once

#include <memory>

#include "searchutil/base/String.h"

class IQXConnection;
class CQXParameterDoc;

// Reads the parameter entry of that input from the server over the
// connection: the first entry of a mapping query of the type "parameter".
// Null when the server has none; the query's failures pass on. The query
// itself sits above the doc sets, so this one function is defined beside it.
std::unique_ptr<CQXParameterDoc> fetchParameterDoc(const BRSearchUtil::String& input,
                                                   IQXConnection& connection);

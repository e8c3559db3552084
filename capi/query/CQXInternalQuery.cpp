/*
 * Stores prepared query text and sets up the base query with the default language.
 */
#include "capi/query/CQXInternalQuery.h"

CQXInternalQuery::CQXInternalQuery(const BRSearchUtil::String& rawQuery)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE), rawQuery(rawQuery) {}

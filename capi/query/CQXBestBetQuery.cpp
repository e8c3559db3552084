#include "capi/query/CQXBestBetQuery.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

CQXBestBetQuery::CQXBestBetQuery(const String& input, const String& nameSpace)
    : CQXBaseQuery(CQXLocalizedQuery::DEFAULT_LANGUAGE), nameSpace(nameSpace) {
  CommandValue::check(nameSpace, CommandValue::WORD, "Namespace");
  CommandValue::check(input, CommandValue::TEXT, "Best bet input");
  tokenText = getTokenText(input);
}

String CQXBestBetQuery::getMainStatement() {
  return "NAMESPACE " + nameSpace + " BESTBET \"" + tokenText + "\"";
}

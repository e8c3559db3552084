#include "capi/core/response/CQXAnalysisGroupImpl.h"

#include "capi/base/CommandValue.h"
#include "capi/query/CQXInternalQuery.h"

using BRSearchUtil::String;

// The text comes from the reply and goes into the next command as it stands,
// so it is checked as any outside value is.
std::unique_ptr<IQXQuery> CQXAnalysisGroupImpl::getQuery() const {
  CommandValue::check(queryText, CommandValue::RAW_TEXT, "Analysis group query");
  return std::make_unique<CQXInternalQuery>(escapeQueryText(queryText));
}

String CQXAnalysisGroupImpl::escapeQueryText(const String& text) {
  String out;
  bool inPhrase = false;
  const unsigned length = text.getLength();
  for (unsigned i = 0; i < length; ++i) {
    const char c = text[i];
    if (!inPhrase) {
      out += c;
      if (c == '"') inPhrase = true;
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '"' && i + 1 < length && text[i + 1] == ' ') {
      out += "&quot;";
    } else {
      out += c;
      if (c == '"') inPhrase = false;
    }
  }
  return out;
}

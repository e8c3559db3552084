/*
 * Holds the settings of a grouping analysis and writes the text pieces that derived analyses
 * append to their own strings. Field names and the stop-word list are checked before they are
 * stored, because the writers put them out unquoted and unchecked.
 */
#include "capi/query/CQXGroupingAnalysisImpl.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

namespace {

// Returns the list so that the check can run inside the member initialiser: a bad name throws
// before the object exists.
std::vector<String> checkedFields(const std::vector<String>& fields) {
  for (const auto& field : fields) CommandValue::check(field, CommandValue::WORD, "Field name");
  return fields;
}

}  // namespace

CQXGroupingAnalysisImpl::CQXGroupingAnalysisImpl(int numGroups, const std::vector<String>& fields)
    : numGroups(numGroups), fields(checkedFields(fields)) {}

CQXGroupingAnalysisImpl::CQXGroupingAnalysisImpl(const std::vector<String>& fields)
    : CQXGroupingAnalysisImpl(NOT_SET, fields) {}

void CQXGroupingAnalysisImpl::setUseAllData(bool useAll) {
  useAllData = useAll;
  // Drops an earlier sample count. Switching useAllData off again does not bring it back.
  if (useAll) numSamples = NOT_SET;
}

void CQXGroupingAnalysisImpl::setFieldName(const String& fieldName) {
  CommandValue::check(fieldName, CommandValue::WORD, "Field name");
  // Replaces the whole list, even one of several names. The check comes first, so a refused name
  // leaves the old list in place.
  fields.assign(1, fieldName);
}

void CQXGroupingAnalysisImpl::setStopwordList(const String& list) {
  CommandValue::check(list, CommandValue::RAW_TEXT, "Stop-word list");
  stopwordList = list;
}

String CQXGroupingAnalysisImpl::fieldList() const {
  String text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ",";
    text += fields[i];
  }
  return text;
}

void CQXGroupingAnalysisImpl::appendLowerCaseSamples(String& text) const {
  // All data wins over a count, even one set later. A count of zero or below, NOT_SET included,
  // writes nothing.
  if (useAllData) {
    text += " samples all ";
  } else if (numSamples > 0) {
    text += " samples " + String(numSamples);
  }
}

void CQXGroupingAnalysisImpl::appendStopwordsAndSearchTokens(String& text) const {
  if (stopwordList.getLength() != 0) text += " STOPWORDLIST " + stopwordList;
  if (allowSearchTokens) text += " ALLOW SEARCHTOKENS ";
}

#include "capi/query/CQXRollupAnalysis.h"

#include "capi/base/CommandValue.h"

using BRSearchUtil::String;

CQXRollupAnalysis::CQXRollupAnalysis(int numGroups, const std::vector<String>& fields)
    : CQXGroupingAnalysisImpl(numGroups, fields) {}

CQXRollupAnalysis::CQXRollupAnalysis(const std::vector<String>& fields)
    : CQXGroupingAnalysisImpl(fields) {}

void CQXRollupAnalysis::setMetric(const String& newMetric) {
  CommandValue::check(newMetric, CommandValue::RAW_TEXT, "Rollup metric");
  metric = newMetric;
}

String CQXRollupAnalysis::getAnalysisString() {
  String text = " ROLLUP ";
  if (numGroups >= 0) text += " TOP " + String(numGroups);
  text += " FIELDS " + fieldList();
  if (metric.getLength() != 0) text += " METRIC " + metric;
  if (useAllData) {
    text += " SAMPLES ALL ";
  } else if (numSamples != NOT_SET) {
    text += " SAMPLES " + String(numSamples);
  }
  if (useTermFrequency) text += " USING TF ";
  if (useIDFWeighting) text += " USING IDF ALL";
  if (rawWeighting) text += " RAW WEIGHTING ";
  appendStopwordsAndSearchTokens(text);
  return text;
}

namespace {

std::vector<String> checkedTokens(const std::vector<String>& tokens) {
  for (const auto& token : tokens) {
    CommandValue::check(token, CommandValue::RESTRICT_TOKEN, "Restrict token");
  }
  return tokens;
}

}  // namespace

CQXRestrictedRollupAnalysis::CQXRestrictedRollupAnalysis(int numGroups,
                                                         const std::vector<String>& fields,
                                                         const std::vector<String>& restrictTokens,
                                                         bool doInclude)
    : CQXRollupAnalysis(numGroups, fields),
      restrictTokens(checkedTokens(restrictTokens)),
      doInclude(doInclude) {
  useTermFrequency = true;
}

CQXRestrictedRollupAnalysis::CQXRestrictedRollupAnalysis(const std::vector<String>& fields,
                                                         const std::vector<String>& restrictTokens,
                                                         bool doInclude)
    : CQXRestrictedRollupAnalysis(NOT_SET, fields, restrictTokens, doInclude) {}

String CQXRestrictedRollupAnalysis::getAnalysisString() {
  String text = CQXRollupAnalysis::getAnalysisString();
  text += doInclude ? " INCLUDE (" : " EXCLUDE (";
  for (size_t i = 0; i < restrictTokens.size(); ++i) {
    if (i > 0) text += ",";
    text += restrictTokens[i];
  }
  text += ") ";
  return text;
}

#include "capi/query/CQXClusterAnalysis.h"

#include "capi/base/APIGlobals.h"

using BRSearchUtil::String;

CQXClusterAnalysis::CQXClusterAnalysis(int numGroups, const std::vector<String>& fields)
    : CQXGroupingAnalysisImpl(numGroups, fields) {}

String CQXClusterAnalysis::getAnalysisString() {
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return "CQXClusterAnalysis::getAnalysisString() numGroups is " + String(numGroups);
  });
  String text = " features  top " + String(numGroups);
  text += " fields " + fieldList();
  appendLowerCaseSamples(text);
  if (maxFreq > 0.0f) text += " maxfreq " + String(maxFreq, "%G");
  if (backgroundProb >= 0.0f) text += " backgroundProb " + String(backgroundProb, "%G");
  appendStopwordsAndSearchTokens(text);
  return text;
}

/*
 * Writes the analysis string for categories from the inherited settings.
 */
#include "capi/query/CQXPartitionAnalysis.h"

using BRSearchUtil::String;

CQXPartitionAnalysis::CQXPartitionAnalysis(int numGroups, const std::vector<String>& fields)
    : CQXGroupingAnalysisImpl(numGroups, fields) {}

String CQXPartitionAnalysis::getAnalysisString() {
  // Five groups over a and b with 100 samples give " categories  top 5 fields a,b samples 100".
  String text = " categories  top " + String(numGroups);
  text += " fields " + fieldList();
  appendLowerCaseSamples(text);
  appendStopwordsAndSearchTokens(text);
  return text;
}

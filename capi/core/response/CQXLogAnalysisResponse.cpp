/*
 * Reads a log analysis reply into lists of ranked queries, two sets of statistics and the missing
 * logs. Start tags set the current list and hold the frequency; end tags store the finished text.
 * The two list flags decide where a query goes.
 */
#include "capi/core/response/CQXLogAnalysisResponse.h"

#include <cstring>

#include "capi/base/QXStringUtil.h"

void CQXLogAnalysisResponseParser::reset() {
  CQXResponseParser::reset();
  response.reset();
  inQueries = false;
  inZeroResults = false;
  frequency = 0;
}

void CQXLogAnalysisResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const Attributes list = countAttributes(attributes);
  if (std::strcmp(name, "queries") == 0) {
    inQueries = true;
  } else if (std::strcmp(name, "zero-results-queries") == 0) {
    inZeroResults = true;
  } else if (std::strcmp(name, "query") == 0) {
    // Kept until the end tag, when the query's text is complete. A missing attribute gives 0, so
    // the count of the query before is not carried over.
    frequency = getIntAttribute("frequency", list, 0);
  } else if (std::strcmp(name, "queries-per-day") == 0) {
    readStats(response.queriesPerDay, list);
  } else if (std::strcmp(name, "duration-query") == 0) {
    readStats(response.queryDurations, list);
  }
}

void CQXLogAnalysisResponseParser::endElement(const char* name) {
  CQXResponseParser::endElement(name);
  if (std::strcmp(name, "queries") == 0) {
    inQueries = false;
  } else if (std::strcmp(name, "zero-results-queries") == 0) {
    inZeroResults = false;
  } else if (std::strcmp(name, "query") == 0) {
    endQuery();
  } else if (std::strcmp(name, "missingLog") == 0) {
    response.missingLogs.push_back(getText());
  }
}

void CQXLogAnalysisResponseParser::readStats(StatCollection& stats, Attributes list) {
  stats.max = getFloatAttribute("max", list);
  stats.min = getFloatAttribute("min", list);
  stats.mean = getFloatAttribute("mean", list);
  stats.stddev = getFloatAttribute("stddev", list);
}

void CQXLogAnalysisResponseParser::endQuery() {
  // A query outside both lists is dropped.
  if (!inQueries && !inZeroResults) return;
  // Text that still reads "&lt;" after the XML parse becomes "<" here. The frequency is the one
  // from this query's start tag.
  RankedQuery ranked{decodeXMLEntities(getText()), frequency};
  (inQueries ? response.mostCommon : response.mostCommonZeroResults).push_back(ranked);
}

#pragma once

#include <vector>

#include "capi/core/response/CQXResponseParser.h"
#include "searchutil/base/String.h"

// A query text and how often it was asked.
struct RankedQuery {
  BRSearchUtil::String query;
  int frequency = 0;
};

struct StatCollection {
  float max = 0.0f;
  float min = 0.0f;
  float mean = 0.0f;
  float stddev = 0.0f;
};

// The answer to a log analysis: the most frequent queries, the most frequent
// ones that found nothing, statistics of queries per day and of their
// durations, and the logs that were missing, all in reply order. Owned by
// the caller; one thread at a time.
class IQXLogAnalysisResponse {
 public:
  virtual ~IQXLogAnalysisResponse() = default;
  virtual std::vector<RankedQuery> getMostCommonQueries() const = 0;
  virtual std::vector<RankedQuery> getMostCommonZeroResultsQueries() const = 0;
  virtual std::vector<BRSearchUtil::String> getMissingLogs() const = 0;
  virtual StatCollection getQueriesPerDayStats() const = 0;
  virtual StatCollection getQueryDurationsStats() const = 0;

 protected:
  IQXLogAnalysisResponse() = default;
};

class CQXLogAnalysisResponse : public IQXLogAnalysisResponse {
 public:
  std::vector<RankedQuery> getMostCommonQueries() const override { return mostCommon; }
  std::vector<RankedQuery> getMostCommonZeroResultsQueries() const override {
    return mostCommonZeroResults;
  }
  std::vector<BRSearchUtil::String> getMissingLogs() const override { return missingLogs; }
  StatCollection getQueriesPerDayStats() const override { return queriesPerDay; }
  StatCollection getQueryDurationsStats() const override { return queryDurations; }

  void reset() { *this = CQXLogAnalysisResponse(); }

 private:
  friend class CQXLogAnalysisResponseParser;

  std::vector<RankedQuery> mostCommon;
  std::vector<RankedQuery> mostCommonZeroResults;
  StatCollection queriesPerDay;
  StatCollection queryDurations;
  std::vector<BRSearchUtil::String> missingLogs;
};

// Reads a log analysis reply into a response that it does not own. A
// "query" counts only inside "queries" or "zero-results-queries"; its text
// is entity-decoded once more.
class CQXLogAnalysisResponseParser : public CQXResponseParser {
 public:
  explicit CQXLogAnalysisResponseParser(CQXLogAnalysisResponse& response) : response(response) {}

  void reset() override;
  void startElement(const char* name, const char** attributes) override;
  void endElement(const char* name) override;

 private:
  void readStats(StatCollection& stats, Attributes list);
  void endQuery();

  CQXLogAnalysisResponse& response;
  bool inQueries = false;
  bool inZeroResults = false;
  int frequency = 0;
};

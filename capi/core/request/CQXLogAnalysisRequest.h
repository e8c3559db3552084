#pragma once

#include <memory>

#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXLogAnalysisResponse.h"
#include "searchutil/base/String.h"

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Asks a node to analyse its query logs of a date range: the most frequent
// queries (10 unless set), those that found nothing, per-day and duration
// statistics and the missing logs, optionally for one query tag and in
// another log directory.
//
// Tag and directory are words of the command: the setters refuse, with
// EQXIllegalArgumentException, white space, control bytes, double quotes and
// parentheses; empty means "not sent". Dates and counts are sent as given.
// The connection is not owned; one thread at a time.
class IQXLogAnalysisRequest {
 public:
  virtual void setLogDir(const BRSearchUtil::String& directory) = 0;
  virtual void setQueryTag(const BRSearchUtil::String& tag) = 0;
  virtual void setNumTopQueries(unsigned count) = 0;
  virtual ~IQXLogAnalysisRequest() = default;
  virtual std::unique_ptr<IQXLogAnalysisResponse> execute() = 0;
};

class CQXLogAnalysisRequest : public IQXLogAnalysisRequest {
 public:
  CQXLogAnalysisRequest(IQXConnection* connection, Date start, Date end)
      : connection(connection), start(start), end(end) {}

  void setLogDir(const BRSearchUtil::String& directory) override;
  void setQueryTag(const BRSearchUtil::String& tag) override;
  void setNumTopQueries(unsigned count) override { numTopQueries = count; }
  std::unique_ptr<IQXLogAnalysisResponse> execute() override;

  // The command text, ending with a blank.
  BRSearchUtil::String getCommand() const;

 private:
  IQXConnection* connection;
  Date start;
  Date end;
  BRSearchUtil::String logDir;
  BRSearchUtil::String queryTag;
  unsigned numTopQueries = 10;
};

/*
 * Turns the stored dates, count and optional words into one command line and exchanges it for a
 * parsed response.
 */
#include "capi/core/request/CQXLogAnalysisRequest.h"

#include "capi/base/CommandValue.h"
#include "capi/core/request/CQXAdminExchange.h"

using BRSearchUtil::String;

namespace {

// Numbers of the command are unsigned decimals.
String number(int value) { return String(static_cast<unsigned>(value)) + " "; }

// Year, month and day without zero padding, each followed by a blank: {2020, 3, 5} gives "2020 3 5
// ".
String dateText(const Date& date) {
  return number(date.year) + number(date.month) + number(date.day);
}

}  // namespace

void CQXLogAnalysisRequest::setLogDir(const String& directory) {
  // The check throws before the assignment, so a refused value leaves the earlier one in place.
  CommandValue::check(directory, CommandValue::WORD, "Log directory");
  logDir = directory;
}

void CQXLogAnalysisRequest::setQueryTag(const String& tag) {
  CommandValue::check(tag, CommandValue::WORD, "Query tag");
  queryTag = tag;
}

String CQXLogAnalysisRequest::getCommand() const {
  // Each part brings its own closing blank, so an optional part can be left out without disturbing
  // the spacing.
  String command = String("logAnalysis startdate ") + dateText(start) + "enddate " + dateText(end) +
                   "numtopqueries " + String(numTopQueries) + " ";
  if (queryTag.getLength() > 0) command += String("tag ") + queryTag + " ";
  if (logDir.getLength() > 0) command += String("logDir ") + logDir + " ";
  return command;
}

std::unique_ptr<IQXLogAnalysisResponse> CQXLogAnalysisRequest::execute() {
  return exchange<CQXLogAnalysisResponse, CQXLogAnalysisResponseParser>(*connection, getCommand());
}

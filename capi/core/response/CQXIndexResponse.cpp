/*
 * Empties an index reply, waits for its change to become searchable, and fills it from the reply's
 * XML elements. The parser writes straight into the response it refers to. The wait then compares
 * the transaction id stored there with the one that the docset cache reports.
 */
#include "capi/core/response/CQXIndexResponse.h"

#include <cstring>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/response/CQXDocsetTIDCache.h"

using BRSearchUtil::IndexRecordID;

void IQXIndexResponseDelete::operator()(IQXIndexResponse* response) const noexcept {
  delete response;
}

void CQXIndexResponse::reset() {
  requestType = "";
  numDocuments = 0;
  numTerms = 0;
  numDeleted = 0;
  transactionID = IndexRecordID();
}

bool CQXIndexResponse::isSearchable(IQXConnection& connection, int seconds) {
  return isSearchable(connection, seconds, CQXDocsetTIDCache::instance());
}

bool CQXIndexResponse::isSearchable(IQXConnection& connection, int seconds,
                                    CQXDocsetTIDCache& cache) {
  if (seconds == 0) return true;
  CQXDocsetTIDCache::Clock& clock = cache.clock();
  const std::int64_t deadline = clock.now() + seconds;
  // A negative wait ends here, before the cluster is asked. With 3 seconds at clock 100 the
  // deadline is 103: polls can run at 100, 101 and 102, and reaching 103 answers false without
  // another poll.
  if (clock.now() >= deadline) return false;
  for (;;) {
    IndexRecordID current = cache.current(connection);
    // An invalid id means no answer yet, so polling goes on.
    if (current.isValid() && !(current < transactionID)) return true;
    clock.sleepOneSecond();
    if (clock.now() >= deadline) return false;
  }
}

void CQXIndexResponseParser::reset() {
  CQXResponseParser::reset();
  response.reset();
  requestType = "";
}

void CQXIndexResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const Attributes list = countAttributes(attributes);
  if (std::strcmp(name, "request") == 0) {
    requestType = getAttribute(name, "type", list, false);
  } else if (requestType.getLength() > 0 && requestType == name) {
    response.requestType = getAttribute(name, "type", list, false);
    response.numDocuments = getIntAttribute("total", list, 0);
    response.transactionID = IndexRecordID(getAttribute(name, "transactionID", list, false));
  } else if (std::strcmp(name, "numTerms") == 0) {
    response.numTerms = getIntAttribute("total", list, 0);
  } else if (std::strcmp(name, "numDeleted") == 0) {
    response.numDeleted = getIntAttribute("total", list, 0);
  }
}

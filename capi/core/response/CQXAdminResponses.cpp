/*
 * Passes each element to the base parser, then copies an "admin" element's attributes into the
 * response's outcome, where a later "admin" element overwrites an earlier one.
 */
#include "capi/core/response/CQXAdminResponses.h"

#include <cstring>

void CQXAdminOutcomeParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  if (std::strcmp(name, "admin") != 0) return;
  const Attributes list = countAttributes(attributes);
  outcome.success = getAttribute(name, "success", list, true) == "true";
  outcome.errorMessage = getAttribute(name, "error-message", list, false);
  if (readsState) outcome.state = getAttribute(name, "state", list, true);
}

/*
 * Turns the elements of a checkpoint reply into the fields of the response's values. Node progress
 * comes from attributes when an element starts, while flags, counters and texts are taken when it
 * ends, as their text is complete only then. Three tables pair element names with member pointers,
 * so a plain new value needs a field and a table row but no new branch.
 */
#include "capi/core/response/CQXCheckpointResponse.h"

#include <cstring>

#include "capi/core/response/ElementTable.h"

using BRSearchUtil::String;
using Values = CQXCheckpointValues;

namespace {

struct FlagElement {
  const char* name;
  bool Values::* field;
};

struct CountElement {
  const char* name;
  int Values::* field;
};

struct TextElement {
  const char* name;
  String Values::* field;
};

// An element name should stand in just one of the three tables, because endElement searches flags,
// then counters, then texts and stops at the first match.
constexpr FlagElement kFlagElements[] = {
    {"create_in_progress", &Values::createInProgress},
    {"restore_in_progress", &Values::restoreInProgress},
    {"abort_in_progress", &Values::abortInProgress},
    {"coordinate_create_in_progress", &Values::coordinateCreateInProgress},
    {"coordinate_restore_in_progress", &Values::coordinateRestoreInProgress},
    {"request_success", &Values::requestSuccess},
    {"last_request_success", &Values::lastRequestSuccess},
};

constexpr CountElement kCountElements[] = {
    {"num_successful_creates", &Values::numSuccessfulCreates},
    {"num_unsuccessful_creates", &Values::numUnsuccessfulCreates},
    {"num_successful_restores", &Values::numSuccessfulRestores},
    {"num_unsuccessful_restores", &Values::numUnsuccessfulRestores},
    {"num_successful_coordinate_creates", &Values::numSuccessfulCoordinateCreates},
    {"num_unsuccessful_coordinate_creates", &Values::numUnsuccessfulCoordinateCreates},
    {"num_successful_coordinate_restores", &Values::numSuccessfulCoordinateRestores},
    {"num_unsuccessful_coordinate_restores", &Values::numUnsuccessfulCoordinateRestores},
};

constexpr TextElement kTextElements[] = {
    {"request_success_message", &Values::requestSuccessMessage},
    {"coordinator", &Values::coordinator},
};

}  // namespace

std::vector<String> CQXCheckpointResponse::getNodesInProcess() const {
  std::vector<String> names;
  names.reserve(v.nodeProgress.size());
  // The map is keyed by node name, so the names come out sorted and without duplicates.
  for (const auto& entry : v.nodeProgress) names.push_back(entry.first);
  return names;
}

void CQXCheckpointResponseParser::reset() {
  CQXResponseParser::reset();
  // Puts back the defaults, so values and node entries of an earlier reply cannot show through
  // where the next reply leaves an element out.
  response.reset();
}

void CQXCheckpointResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  if (std::strcmp(name, "node") != 0) return;
  const Attributes list = countAttributes(attributes);
  const String node = getAttribute(name, "name", list, false);
  const std::uint64_t copied = getUInt64Attribute("copied", list, 0);
  const std::uint64_t total = getUInt64Attribute("total", list, 0);
  // A second element for the same node replaces the first pair; the counts are not added up.
  response.values().nodeProgress[node] = {copied, total};
}

void CQXCheckpointResponseParser::endElement(const char* name) {
  CQXResponseParser::endElement(name);
  Values& v = response.values();
  if (const FlagElement* row = findElement(kFlagElements, name)) {
    // The fallback 0 makes the flag false, as does any number but 1, such as 2. This also turns
    // off a success flag that defaults to true, which an absent element leaves alone.
    v.*row->field = getIntText(0) == 1;
  } else if (const CountElement* row = findElement(kCountElements, name)) {
    v.*row->field = getIntText(0);
  } else if (const TextElement* row = findElement(kTextElements, name)) {
    v.*row->field = getText();
  }
}

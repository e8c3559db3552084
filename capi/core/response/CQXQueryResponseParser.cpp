/*
 * Turns the start and end tags of an XML reply into calls on a query response, through a table
 * that pairs element names with handlers. Start handlers put a part under construction into a
 * "current" member, inner elements add to it, and the end handler moves it on, which leaves the
 * member null. That null is also how handlers tell whether they stand inside a document, excerpt,
 * group or analysis. Group lists gather in the parser and go to the response together when
 * "docset" ends. setRequestedAnalyses has to run before the reply is read, since analyses are
 * matched by position.
 */
#include "capi/core/response/CQXQueryResponseParser.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "capi/base/EQXAPIException.h"
#include "capi/query/IQXAnalysis.h"
#include "searchutil/base/NumberText.h"

using BRSearchUtil::String;

namespace {

// The key under which onDocEnd files a document that came without any groupMembership element.
constexpr AnalysisGroupKey kNoGroup{-1, -1};

struct FieldType {
  const char* name;
  int number;
};

constexpr FieldType kFieldTypes[] = {
    {"text", 0},    {"literal", 1},  {"float", 2},    {"int32", 3},
    {"mapping", 4}, {"int32mem", 5}, {"floatmem", 6},
};

// These repeat numbers from kFieldTypes, and storeField switches on them, so a change in one place
// needs the same change in the other. The types not named here carry no number, only text.
constexpr int FLOAT_FIELD = 2;
constexpr int INT32_FIELD = 3;
constexpr int INT32_MEM_FIELD = 5;
constexpr int FLOAT_MEM_FIELD = 6;

// A field without a type attribute (null) and one with an unknown type both count as 0, the number
// of "text", so neither stops the parse.
int fieldTypeNumber(const char* name) {
  if (name == nullptr) return 0;
  for (const FieldType& type : kFieldTypes) {
    if (std::strcmp(type.name, name) == 0) return type.number;
  }
  return 0;
}

// The result points into the argument and lives no longer than it.
const char* skipSpace(const char* text) {
  while (BRSearchUtil::isSpace(*text)) ++text;
  return text;
}

// A field's number value as strtod reads it in the C locale, narrowed to
// float; 0 when no number starts.
float floatValue(const String& value) {
  return static_cast<float>(BRSearchUtil::parseNumber(value));
}

// A field's number value in the manner of a 32-bit strtol: out-of-range
// values clamp, 0 when no number starts.
int32_t intValue(const String& value) {
  const char* start = skipSpace(value);
  // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped over
  // here; it reads a minus sign itself.
  const char* digits = start + (*start == '+' ? 1 : 0);
  long long number = 0;
  auto [end, error] = std::from_chars(digits, digits + std::strlen(digits), number);
  // Reading ends at the first character that is no digit, so "12abc" gives 12, while "", "abc" and
  // a lone "-" read nothing and give 0.
  if (end == digits) return 0;
  const bool negative = *digits == '-';
  // Beyond even 64 bits, number is left unset and only the sign tells which limit applies. A value
  // such as 2147483648 still fits in long long and is clamped to 2147483647 by the comparisons
  // below.
  if (error == std::errc::result_out_of_range) {
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  }
  if (number > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (number < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(number);
}

}  // namespace

// What to run at either end of an element. A null pointer means that nothing happens there beyond
// what the base class does.
struct CQXQueryResponseParser::ElementHandler {
  const char* name;
  void (CQXQueryResponseParser::*start)(Attributes);
  void (CQXQueryResponseParser::*end)();
};

// The elements of a reply, the most frequent first.
const CQXQueryResponseParser::ElementHandler CQXQueryResponseParser::elementHandlers[] = {
    {"field", &CQXQueryResponseParser::onFieldStart, &CQXQueryResponseParser::onFieldEnd},
    {"doc", &CQXQueryResponseParser::onDocStart, &CQXQueryResponseParser::onDocEnd},
    {"token", nullptr, &CQXQueryResponseParser::onTokenEnd},
    {"kwic", &CQXQueryResponseParser::onKWICStart, &CQXQueryResponseParser::onKWICEnd},
    {"tag", nullptr, &CQXQueryResponseParser::onTagEnd},
    {"groupMembership", &CQXQueryResponseParser::onGroupMembership, nullptr},
    {"group", &CQXQueryResponseParser::onGroupStart, &CQXQueryResponseParser::onGroupEnd},
    {"query", nullptr, &CQXQueryResponseParser::onQueryEnd},
    {"analysis", &CQXQueryResponseParser::onAnalysisStart, &CQXQueryResponseParser::onAnalysisEnd},
    {"original", &CQXQueryResponseParser::onOriginalStart, &CQXQueryResponseParser::onOriginalEnd},
    {"correction", &CQXQueryResponseParser::onCorrectionStart, nullptr},
    {"results", &CQXQueryResponseParser::onResults, nullptr},
    {"request", &CQXQueryResponseParser::onRequest, nullptr},
    {"docset", nullptr, &CQXQueryResponseParser::onDocSetEnd},
};

// Compares whole names, case included. Null for an element that the table lacks, which the callers
// skip, so unknown elements do no harm to the parse.
const CQXQueryResponseParser::ElementHandler* CQXQueryResponseParser::handlerOf(const char* name) {
  for (const ElementHandler& handler : elementHandlers) {
    if (std::strcmp(handler.name, name) == 0) return &handler;
  }
  return nullptr;
}

// A new parser's own state is fresh; the response is cleared as a reset
// would.
CQXQueryResponseParser::CQXQueryResponseParser(CQXQueryResponse* response) : response(response) {
  response->clear();
  dropParts();
}

CQXQueryResponseParser::~CQXQueryResponseParser() = default;

void CQXQueryResponseParser::reset() {
  CQXResponseParser::reset();
  response->clear();
  dropParts();
}

// Drops whatever a broken-off reply left half built, so that, for instance, its excerpts cannot
// end up on the first document of the next reply. groupsByAnalysis points into lists that
// groupLists owns, so the two are cleared together. The requested analyses stay, and hold for the
// next reply until they are set anew.
void CQXQueryResponseParser::dropParts() {
  analysisPosition = 0;
  groupsByAnalysis.clear();
  groupLists.clear();
  currentGroupList.reset();
  currentGroup.reset();
  currentDoc.reset();
  currentKWIC.reset();
  currentKWICSet.reset();
  currentCorrection.reset();
  currentMemberships.clear();
  score = 0.0f;
  partitionID = 0;
  nodeName = "";
  fieldName = "";
  fieldType = 0;
  fieldValue = "";
}

// Replaces the earlier list. The strings are taken at once, so the analysis objects are not needed
// during the parse, but no pointer may be null. Without this call nothing counts as requested, and
// a reply with an analysis element fails at the end of its docset.
void CQXQueryResponseParser::setRequestedAnalyses(const std::vector<IQXAnalysis*>& analyses) {
  requestedAnalyses.clear();
  for (IQXAnalysis* analysis : analyses) requestedAnalyses.push_back(analysis->getAnalysisString());
}

// A refused value surfaces here as the document's exception; it becomes a
// stop with its message, so nothing is thrown towards Expat.
void CQXQueryResponseParser::startElement(const char* name, const char** attributes) {
  CQXResponseParser::startElement(name, attributes);
  const ElementHandler* handler = handlerOf(name);
  if (handler == nullptr || handler->start == nullptr) return;
  try {
    (this->*handler->start)(countAttributes(attributes));
  } catch (const EQXAPIException& e) {
    fail(e.getMessage());
  }
}

void CQXQueryResponseParser::endElement(const char* name) {
  // Inside an error report the base class stops the parse here with the server's message; the
  // check that follows then keeps the handler from working on the report's text.
  CQXResponseParser::endElement(name);
  if (stopped()) return;
  const ElementHandler* handler = handlerOf(name);
  if (handler == nullptr || handler->end == nullptr) return;
  try {
    (this->*handler->end)();
  } catch (const EQXAPIException& e) {
    fail(e.getMessage());
  }
}

void CQXQueryResponseParser::fail(const String& reason) {
  // The first failure wins: a later one, often only its consequence, must not replace its message.
  if (stopped()) return;
  setMessage(reason);
  abortParse(CONTENT_ERROR);
}

bool CQXQueryResponseParser::required(const char* element, const char* name, Attributes attributes,
                                      String& value) {
  value = getAttribute(element, name, attributes, true);
  // Asks for the state of the parse, not just for this attribute, so an unreadable number earlier
  // in the same element also gives false. With id="x" on a group, getIntAttribute stops the parse
  // and the next call here makes onGroupStart return before it builds anything.
  return !stopped();
}

void CQXQueryResponseParser::onRequest(Attributes attributes) {
  const float duration = getFloatAttribute("duration", attributes);
  response->setRequestInfo(duration, getAttribute("request", "client", attributes, false));
}

// A count that is absent is stored as -1, which keeps it apart from a real 0. The three flags go
// by the presence of their attribute, not by its value, unlike "partial" on an analysis element,
// which must read "true".
void CQXQueryResponseParser::onResults(Attributes attributes) {
  const int total = getIntAttribute("total", attributes, -1);
  const int matches = getIntAttribute("matches", attributes, -1);
  const int first = getIntAttribute("first", attributes, -1);
  const int last = getIntAttribute("last", attributes, -1);
  const int steps = getIntAttribute("steps", attributes, -1);
  response->setCounts(total, matches, first, last, steps);
  response->setFlags(findAttribute(attributes, "timeout") != nullptr,
                     findAttribute(attributes, "maxexpansions") != nullptr,
                     findAttribute(attributes, "partial") != nullptr);
}

void CQXQueryResponseParser::onAnalysisStart(Attributes attributes) {
  if (currentGroupList) return fail("analysis element inside analysis element.");
  String uncategorized;
  String partial;
  if (!required("analysis", "numUncategorized", attributes, uncategorized)) return;
  if (!required("analysis", "partial", attributes, partial)) return;
  // Made for surplus analyses too, because onGroupStart takes a missing list to mean that the
  // group stands outside an analysis.
  currentGroupList = std::make_unique<AnalysisGroupList>();
  if (analysisPosition >= requestedAnalyses.size()) return;  // read, then dropped
  const String& analysis = requestedAnalyses[analysisPosition];
  response->setNumUncategorized(analysis, uncategorized);
  response->setAnalysisPartial(analysis, partial == "true");
}

void CQXQueryResponseParser::onAnalysisEnd() {
  if (!currentGroupList) return;
  if (analysisPosition < requestedAnalyses.size()) {
    // An analysis requested twice keeps the later groups; the earlier list
    // stays owned all the same.
    groupsByAnalysis[requestedAnalyses[analysisPosition]] = currentGroupList.get();
    // Moving the unique_ptr leaves the list itself where it is, so the raw pointer just stored in
    // groupsByAnalysis stays valid.
    groupLists.push_back(std::move(currentGroupList));
  }
  // Frees the list of a surplus analysis; a requested one has already been moved out. The position
  // advances in both cases, which is how onDocSetEnd notices a surplus.
  currentGroupList.reset();
  ++analysisPosition;
}

void CQXQueryResponseParser::onGroupStart(Attributes attributes) {
  if (!currentGroupList) return fail("group element outside analysis element.");
  if (currentGroup) return fail("group element inside group element.");
  const int id = getIntAttribute("id", attributes, -1);
  String total;
  String type;
  String label;
  if (!required("group", "total", attributes, total)) return;
  if (!required("group", "type", attributes, type)) return;
  if (!required("group", "label", attributes, label)) return;
  // Analyses count from 1 in group keys: group 7 of the first analysis, at position 0, gets the
  // key {1, 7}. A groupMembership with analysis="1" and group="7" yields the same key, as
  // onGroupMembership takes its numbers unchanged.
  const AnalysisGroupKey key{static_cast<int>(analysisPosition) + 1, id};
  currentGroup = std::make_unique<CQXAnalysisGroupImpl>(key, total, type, label);
  // Registers the group even if no returned document belongs to it, so that asking for its
  // documents finds an empty list instead of an unknown group.
  if (analysisPosition < requestedAnalyses.size()) response->addGroup(key);
}

void CQXQueryResponseParser::onGroupEnd() {
  if (currentGroup && currentGroupList) currentGroupList->push_back(std::move(currentGroup));
  currentGroup.reset();
}

// The text is what came since the last start tag, as the base class empties it at each one outside
// an error report. A query element outside a group is ignored.
void CQXQueryResponseParser::onQueryEnd() {
  if (currentGroup) currentGroup->setQueryText(getText());
}

void CQXQueryResponseParser::onOriginalStart(Attributes attributes) {
  if (currentCorrection) return fail("original element inside original element.");
  String token;
  if (!required("original", "token", attributes, token)) return;
  currentCorrection = std::make_unique<CQXSpellingCorrection>(token);
}

void CQXQueryResponseParser::onOriginalEnd() {
  // The move leaves currentCorrection null, which lets the next original element begin.
  if (currentCorrection) response->addSpellingCorrection(std::move(currentCorrection));
}

void CQXQueryResponseParser::onCorrectionStart(Attributes attributes) {
  if (!currentCorrection) return;
  String count;
  String token;
  if (!required("original", "count", attributes, count)) return;
  if (!required("original", "token", attributes, token)) return;
  currentCorrection->addCorrection(token, count.toInt());
}

void CQXQueryResponseParser::onDocStart(Attributes attributes) {
  if (currentDoc) return fail("doc element inside doc element.");
  String key;
  if (!required("doc", "key", attributes, key)) return;
  const float docScore = getFloatAttribute("score", attributes);
  const int partition = getIntAttribute("partitionID", attributes, 0);
  String node;
  if (!required("doc", "node", attributes, node)) return;
  // Created only once the attributes have been read, so a doc element that fails leaves no
  // document behind. Score, partition and node wait in members until onDocEnd has put the document
  // into the set.
  currentDoc = std::make_unique<CQXDoc>();
  currentMemberships.clear();
  score = docScore;
  partitionID = partition;
  nodeName = node;
}

void CQXQueryResponseParser::onFieldStart(Attributes attributes) {
  if (!currentDoc) return;
  String name;
  if (!required("field", "name", attributes, name)) return;
  // Within an excerpt, a field element only names the field that the excerpt comes from; type and
  // value matter for the document's own fields alone.
  if (currentKWIC) {
    currentKWIC->setField(name);
    return;
  }
  fieldName = name;
  fieldType = fieldTypeNumber(findAttribute(attributes, "type"));
  const char* value = findAttribute(attributes, "value");
  fieldValue = value != nullptr ? value : "";
}

void CQXQueryResponseParser::onFieldEnd() {
  if (!currentDoc) return;
  if (currentKWIC) {
    if (getText().getLength() != 0) currentKWIC->appendContext(getText());
    return;
  }
  storeField();
}

// Numbers come from the value attribute, text from the element's content. An int32 field without a
// value is stored as 0, while a text field without content leaves nothing on the document.
void CQXQueryResponseParser::storeField() {
  switch (fieldType) {
    case FLOAT_FIELD:
      currentDoc->setFloatNumericField(fieldName, floatValue(fieldValue));
      break;
    case FLOAT_MEM_FIELD:
      currentDoc->setFloatMMapNumericField(fieldName, floatValue(fieldValue));
      break;
    case INT32_FIELD:
      currentDoc->setInt32NumericField(fieldName, intValue(fieldValue));
      break;
    case INT32_MEM_FIELD:
      currentDoc->setInt32MMapNumericField(fieldName, intValue(fieldValue));
      break;
    default:
      break;
  }
  // A number that also carries text stays readable as both.
  if (getText().getLength() != 0) currentDoc->addResponseField(fieldName, fieldType, getText());
}

void CQXQueryResponseParser::onKWICStart(Attributes /*attributes*/) {
  if (!currentDoc) return;
  if (currentKWIC) return fail("kwic element inside kwic element.");
  currentKWIC = std::make_unique<CQXKWIC>();
}

void CQXQueryResponseParser::onKWICEnd() {
  if (!currentDoc || !currentKWIC) return;
  // Made at the first excerpt, so a document without any hands no set to the response, which then
  // answers with its shared empty one.
  if (!currentKWICSet) currentKWICSet = std::make_unique<CQXKWICSet>();
  currentKWICSet->addKWIC(std::move(currentKWIC));
}

void CQXQueryResponseParser::onTokenEnd() {
  if (!currentKWIC) return;
  String token = getText().trimmed();
  if (token.getLength() != 0) currentKWIC->addToken(token);
}

void CQXQueryResponseParser::onTagEnd() {
  if (!currentDoc) return;
  // One tag element can hold several tags: "red blue" is split at the blank and adds two.
  BRSearchUtil::FieldCursor cursor(getText(), ' ');
  for (; !cursor.atEnd(); cursor.next()) currentDoc->addTag(cursor.getField());
}

// The memberships are recorded when the document is complete, so that the
// response never points at a document that a broken reply left unfinished.
void CQXQueryResponseParser::onGroupMembership(Attributes attributes) {
  if (!currentDoc) return;
  const int analysis = getIntAttribute("analysis", attributes, -1);
  const int group = getIntAttribute("group", attributes, -1);
  currentMemberships.push_back({analysis, group});
}

void CQXQueryResponseParser::onDocEnd() {
  if (!currentDoc) return;
  // The key has to be read before the document is moved into the set; afterwards currentDoc is
  // null, and the document is reached through the reference that insertDoc returns.
  const CQXDocKey key = currentDoc->getKey();
  CQXDocSet& docs = response->docs();
  IQXDoc& doc = docs.insertDoc(std::move(currentDoc));
  docs.setScore(key, score);
  doc.setPartitionID(partitionID);
  doc.setNodeName(nodeName);
  if (currentKWICSet) response->setKWICSet(key, std::move(currentKWICSet));
  if (currentMemberships.empty()) response->addDocToGroup(kNoGroup, doc);
  for (const AnalysisGroupKey& membership : currentMemberships) {
    response->addDocToGroup(membership, doc);
  }
  currentMemberships.clear();
  partitionID = 0;
  nodeName = "";
}

void CQXQueryResponseParser::onDocSetEnd() {
  if (analysisPosition != requestedAnalyses.size()) {
    fail(String("Number of analyses returned (") + String(analysisPosition) +
         ") does not equal number requested (" +
         String(static_cast<unsigned>(requestedAnalyses.size())) + ")");
  }
  // From here on the response owns the lists that groupsByAnalysis points to. This also runs after
  // a wrong number of analyses, with the parse already stopped.
  response->setAnalysisResults(groupsByAnalysis, std::move(groupLists));
  groupLists.clear();
}
